#include "updater/Estrazione.h"

#include <archive.h>
#include <archive_entry.h>

#include <memory>
#include <sstream>
#include <vector>

namespace zafolvi {

namespace {

std::vector<std::string> componenti(const std::string& percorso) {
  std::vector<std::string> parti;
  std::istringstream in(percorso);
  for (std::string p; std::getline(in, p, '/');)
    if (!p.empty() && p != ".") parti.push_back(p);
  return parti;
}

bool nomeSicuro(const std::string& nome) {
  if (nome.empty() || nome.front() == '/') return false;
  for (const auto& p : componenti(nome))
    if (p == "..") return false;
  return !componenti(nome).empty();
}

struct Lettore {
  archive* a = archive_read_new();
  ~Lettore() { archive_read_free(a); }
};
struct Scrittore {
  archive* a = archive_write_disk_new();
  ~Scrittore() { archive_write_free(a); }
};

std::string erroreDi(archive* a, const char* cosa) {
  const char* e = archive_error_string(a);
  return std::string(cosa) + (e ? std::string(": ") + e : std::string());
}

}  // namespace

bool collegamentoInterno(const std::string& nome, const std::string& bersaglio) {
  if (bersaglio.empty() || bersaglio.front() == '/') return false;
  // The link lives in the folder of its own name, a real folder (nothing is
  // written through a link). Going up is allowed only at the start of the
  // target: after a component that may itself be a link, ".." would climb
  // from wherever that link leads.
  auto cartella = componenti(nome);
  if (cartella.empty()) return false;
  cartella.pop_back();
  if (cartella.empty()) return false;  // beside the top folder: never installed
  long profondita = static_cast<long>(cartella.size());
  bool sceso = false;
  for (const auto& p : componenti(bersaglio)) {
    if (p == "..") {
      if (sceso) return false;
      --profondita;
    } else {
      sceso = true;
      ++profondita;
    }
    // Never above the archive's top folder, which is what gets installed.
    if (profondita < 1) return false;
  }
  return true;
}

std::optional<std::string> estraiArchivio(const std::string& archivio,
                                          const std::string& destinazione,
                                          const LimitiEstrazione& limiti) {
  Lettore in;
  archive_read_support_filter_xz(in.a);
  archive_read_support_format_tar(in.a);
  if (archive_read_open_filename(in.a, archivio.c_str(), 1 << 16) != ARCHIVE_OK)
    return erroreDi(in.a, "archivio illeggibile");

  Scrittore out;
  // The absolute-path guard of libarchive would refuse the destination prefix
  // itself; names are checked for it (and for "..") before the prefix is added.
  archive_write_disk_set_options(out.a, ARCHIVE_EXTRACT_PERM | ARCHIVE_EXTRACT_TIME |
                                            ARCHIVE_EXTRACT_SECURE_SYMLINKS |
                                            ARCHIVE_EXTRACT_SECURE_NODOTDOT);

  std::int64_t byte = 0;
  std::int64_t voci = 0;
  archive_entry* voce = nullptr;
  for (;;) {
    const int r = archive_read_next_header(in.a, &voce);
    if (r == ARCHIVE_EOF) break;
    if (r != ARCHIVE_OK) return erroreDi(in.a, "archivio illeggibile");
    if (++voci > limiti.vociMassime) return "troppe voci nell'archivio";

    const char* nomeC = archive_entry_pathname(voce);
    const std::string nome = nomeC ? nomeC : "";
    if (!nomeSicuro(nome)) return "nome non ammesso: " + nome;
    if (archive_entry_hardlink(voce)) return "collegamento fisico non ammesso: " + nome;
    const mode_t tipo = archive_entry_filetype(voce);
    if (tipo == AE_IFLNK) {
      const char* b = archive_entry_symlink(voce);
      if (!b || !collegamentoInterno(nome, b))
        return "collegamento che esce dall'archivio: " + nome;
    } else if (tipo != AE_IFREG && tipo != AE_IFDIR) {
      return "tipo di file non ammesso: " + nome;
    }
    if (tipo == AE_IFREG) {
      const std::int64_t dimensione = archive_entry_size(voce);
      if (dimensione < 0 || dimensione > limiti.byteMassimi - byte) return "archivio troppo grande";
    }
    // No set-id bits, nothing others could change; folders stay ours to fill.
    mode_t permessi = archive_entry_perm(voce) & 0755;
    if (tipo == AE_IFDIR) permessi |= 0700;
    if (tipo == AE_IFREG) permessi |= 0600;
    archive_entry_set_perm(voce, permessi);
    archive_entry_set_pathname(voce, (destinazione + "/" + nome).c_str());

    if (archive_write_header(out.a, voce) != ARCHIVE_OK)
      return erroreDi(out.a, "scrittura non riuscita");
    if (tipo == AE_IFREG) {
      const void* blocco = nullptr;
      size_t lunghezza = 0;
      la_int64_t posizione = 0;
      for (;;) {
        const int rb = archive_read_data_block(in.a, &blocco, &lunghezza, &posizione);
        if (rb == ARCHIVE_EOF) break;
        if (rb != ARCHIVE_OK) return erroreDi(in.a, "archivio illeggibile");
        byte += static_cast<std::int64_t>(lunghezza);
        if (byte > limiti.byteMassimi) return "archivio troppo grande";
        if (archive_write_data_block(out.a, blocco, lunghezza, posizione) != ARCHIVE_OK)
          return erroreDi(out.a, "scrittura non riuscita");
      }
    }
    if (archive_write_finish_entry(out.a) != ARCHIVE_OK)
      return erroreDi(out.a, "scrittura non riuscita");
  }
  if (archive_write_close(out.a) != ARCHIVE_OK) return erroreDi(out.a, "scrittura non riuscita");
  return std::nullopt;
}

}  // namespace zafolvi
