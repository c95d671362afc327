/*
 * Runs the headless modes from the parsed arguments to the exit status. The single-file mode
 * builds its settings step by step, converts on the calling thread and stops at the first error
 * with an "ERRORE" line. The batch mode lets the main thread admit files one by one through a
 * Pianificatore, while jobs on their own threads convert them, release their places and wake it.
 * The scheduler and the error count are shared under one mutex, and a failed file is only counted,
 * so the rest of the batch goes on.
 */
#include "queue/Comandi.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <mutex>

#include "core/ConversionSettings.h"
#include "core/ProfiliImportati.h"
#include "core/ProfiloICC.h"
#include "core/RawEngine.h"
#include "encoders/ConversionError.h"
#include "platform/Environment.h"
#include "platform/Numbers.h"
#include "platform/RiservaMappe.h"
#include "queue/Argomenti.h"
#include "queue/FiliDeiLavori.h"
#include "queue/Parallelo.h"
#include "queue/Pianificatore.h"
#include "queue/TestoStampato.h"

namespace zafolvi::Comandi {

namespace {
std::string ultimoComponente(const std::string& path) {
  return testoStampato(std::filesystem::path(path).filename().string());
}

void riga(const std::string& testo) {
  std::fwrite(testo.data(), 1, testo.size(), stdout);
  std::fputc('\n', stdout);
  // Standard output is usually fully buffered when it goes to a pipe, so each line is flushed for
  // a reader to see it at once.
  std::fflush(stdout);
}
}  // namespace

int spazioRaw(const std::vector<std::string>& args, std::size_t indice) {
  for (std::size_t i = indice + 1; i < args.size(); ++i)
    riga(ultimoComponente(args[i]) + ": " + RawEngine::spazioRaw(args[i]));
  return 0;
}

// Needs three words after index i, which Argomenti::scegli has checked before it picks this mode.
int fileSingolo(const std::vector<std::string>& args, std::size_t i) {
  const std::string input = args[i + 1];
  ConversionSettings s;
  if (args[i + 2].empty()) {  // never the current folder
    riga(std::string("ERRORE ") + ConversionError(ConversionError::saveFailed).what());
    return 1;
  }
  s.outputFolder = args[i + 2];
  Argomenti::applicaFormato(s, args[i + 3], true);
  Argomenti::applicaQualita(s, platform::envText("ZAFOLVI_QUALITA"));
  Argomenti::sensoreDaArgomenti(s, args);
  Argomenti::opzioniFileSingolo(s, args);  // --hd-liscia, --hd-incisivita, adjustments
  if (auto k = Argomenti::trova(args, "--spazio"); k && *k + 1 < args.size()) {
    const std::string& parola = args[*k + 1];
    auto spazio = OutputColorSpace::salvato(parola);
    // A word that names no saved space, or one that stands for an imported file, goes to importa,
    // whose failure ends the run before any conversion.
    if (spazio && !spazio->fileImportato()) {
      s.colorSpace = *spazio;
    } else {
      try {
        s.colorSpace = ProfiliImportati::importa(parola);
      } catch (const ErroreProfilo& e) {
        riga("ERRORE " + e.messaggio());
        return 1;
      } catch (const std::exception& e) {
        riga("ERRORE " + testoStampato(e.what()));
        return 1;
      }
    }
  }
  Argomenti::applicaScala(s, args, i);
  const std::string destinazione = RawEngine::destination(input, s, {});
  try {
    RawEngine::shared().convert(input, destinazione, s);
  } catch (const ConversionError& e) {
    riga(std::string("ERRORE ") + e.what());
    return 1;
  } catch (const std::exception& e) {
    riga("ERRORE " + testoStampato(e.what()));
    return 1;
  }
  riga("OK " + testoStampato(destinazione));
  return 0;
}

int batch(const std::vector<std::string>& args, std::size_t k) {
  ConversionSettings s;
  s.outputFolder = args[k + 1];
  Argomenti::applicaFormato(s, args[k + 2], false);
  Argomenti::sensoreDaArgomenti(s, args);
  const int jobs = Argomenti::lavori(args[k + 3]).value_or(Parallelo::automatico());
  const auto files = Argomenti::fileDelBatch(args, k);

  // The files of a batch take over each other's plane mappings, also across
  // the moments when no development happens to be running.
  const platform::UsoRiserva riserva;
  Pianificatore posti(jobs, Parallelo::memoriaDisponibile());  // guarded by lock
  std::mutex lock;
  std::condition_variable cambiato;
  int errori = 0;
  // Declared after the scheduler, mutex and condition that the jobs use by reference, so it is
  // destroyed first and joins its threads while those still exist.
  FiliDeiLavori fili;
  // Without a folder the files still pass through the loop, but each counts as an error and none
  // is converted.
  const bool senzaCartella = args[k + 1].empty();  // never the current folder
  const auto inizio = std::chrono::steady_clock::now();

  std::string gpu;
  for (const auto& nome : RawEngine::shared().gpu()) gpu += (gpu.empty() ? "" : ", ") + nome;
  riga("GPU: " + gpu + " — file insieme: " + std::to_string(jobs));

  for (const auto& file : files) {
    const std::uint64_t stima = Parallelo::memoriaStimata(file, s.scale);
    std::string destinazione;
    {
      std::unique_lock<std::mutex> l(lock);
      // The place is tested, the destination chosen and both reserved under one hold of the lock.
      // The next file's destination is therefore worked out with this one already among the
      // reserved names.
      cambiato.wait(l, [&] { return posti.entra(stima); });
      destinazione = RawEngine::destination(file, s, posti.riservati());
      posti.prenota(destinazione, stima);
    }
    // The loop's own variables are captured by value because the job outlives the iteration; the
    // rest is by reference and lives until attendiTutti has returned.
    auto lavoro = [&, file, destinazione, stima, copia = s] {
      bool fallito = senzaCartella;
      try {
        if (!fallito) RawEngine::shared().convert(file, destinazione, copia);
      } catch (...) {
        fallito = true;
      }
      {
        std::lock_guard<std::mutex> l(lock);
        if (fallito) ++errori;
        posti.libera(destinazione, stima);
        // Signalled under the lock: once the main thread sees the last job
        // done it returns, and the condition must not be touched after that.
        cambiato.notify_all();
      }
    };
    // The lock is no longer held here; the job takes it itself and would otherwise deadlock when
    // run on this thread.
    if (!fili.avvia(lavoro)) lavoro();  // no thread to be had: this file runs here, the others wait
  }
  // After the joins no job can touch errori, so it is read below without the lock.
  fili.attendiTutti();
  RawEngine::shared().liberaMemoria();
  const double secondi =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count();
  // "%d file in %.1f s, errori: %d", with a decimal point whatever the locale.
  riga(std::to_string(files.size()) + " file in " + platform::formatFixed(secondi, 1) +
       " s, errori: " + std::to_string(errori));
  return errori > 0 ? 1 : 0;
}

}  // namespace zafolvi::Comandi
