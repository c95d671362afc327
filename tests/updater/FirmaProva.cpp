/*
 * Makes the keys, signatures and archives the updater's tests feed to the code they check, using
 * libsodium and libarchive. The constructor of ChiaviProva fills the key pair and id that firma
 * then signs with, so signatures match the public key of the same object. vociInstallazione gives
 * the entries of a good install, which a test may alter before archivioTarXz packs them in memory.
 */
#include "FirmaProva.h"

#include <archive.h>
#include <archive_entry.h>
#include <sodium.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstring>

namespace zafolvi::test {

namespace {

// The length libsodium gives includes the closing null, so the string is cut back to its text
// afterwards. 42 bytes need a buffer of 57 and leave 56 characters.
std::string base64(const unsigned char* dati, std::size_t n) {
  std::string uscita(sodium_base64_encoded_len(n, sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(uscita.data(), uscita.size(), dati, n, sodium_base64_VARIANT_ORIGINAL);
  uscita.resize(std::strlen(uscita.c_str()));
  return uscita;
}

}  // namespace

ChiaviProva::ChiaviProva() {
  // sodium_init returns 1 when the library is already set up, so only a negative value is a
  // failure and a test can make several key pairs.
  if (sodium_init() < 0) std::abort();
  unsigned char pk[32];
  crypto_sign_keypair(pk, segreta);
  randombytes_buf(id, sizeof id);
  // The public key line encodes 42 bytes: two for the algorithm, eight for the key id, then the
  // 32-byte key.
  unsigned char chiave[42] = {'E', 'd'};
  std::memcpy(chiave + 2, id, 8);
  std::memcpy(chiave + 10, pk, 32);
  pubblica = base64(chiave, sizeof chiave);
}

std::string ChiaviProva::firma(const QByteArray& dati, bool preHash,
                               const std::string& commento) const {
  // Two bytes of algorithm, eight of key id and 64 of signature make 74. The second letter tells a
  // reader whether the signature covers a hash (D) or the data itself (d).
  unsigned char principale[74] = {'E', static_cast<unsigned char>(preHash ? 'D' : 'd')};
  std::memcpy(principale + 2, id, 8);
  const auto* messaggio = reinterpret_cast<const unsigned char*>(dati.constData());
  if (preHash) {
    unsigned char hash[64];
    crypto_generichash(hash, sizeof hash, messaggio, dati.size(), nullptr, 0);
    crypto_sign_detached(principale + 10, nullptr, hash, sizeof hash, segreta);
  } else {
    crypto_sign_detached(principale + 10, nullptr, messaggio, dati.size(), segreta);
  }
  // The second signature covers the 64 raw bytes of the first followed by the comment, without its
  // "trusted comment: " label or line end. This ties the comment to the signature: changing one
  // character of it breaks the check.
  std::string legato(reinterpret_cast<const char*>(principale + 10), 64);
  legato += commento;
  unsigned char globale[64];
  crypto_sign_detached(globale, nullptr, reinterpret_cast<const unsigned char*>(legato.data()),
                       legato.size(), segreta);
  return "untrusted comment: signature from the tests' key\n" +
         base64(principale, sizeof principale) + "\ntrusted comment: " + commento + "\n" +
         base64(globale, sizeof globale) + "\n";
}

QByteArray archivioTarXz(const std::vector<VoceArchivio>& voci) {
  QByteArray uscita;
  archive* a = archive_write_new();
  archive_write_add_filter_xz(a);
  archive_write_set_format_pax_restricted(a);
  // libarchive takes a plain function pointer, so the lambda can't capture and uscita travels as
  // the client data. Returning n reports the whole block as taken.
  archive_write_open(
      a, &uscita, nullptr,
      [](archive*, void* dati, const void* buffer, size_t n) -> la_ssize_t {
        static_cast<QByteArray*>(dati)->append(static_cast<const char*>(buffer),
                                               static_cast<qsizetype>(n));
        return static_cast<la_ssize_t>(n);
      },
      nullptr);
  for (const auto& v : voci) {
    archive_entry* e = archive_entry_new();
    archive_entry_set_pathname(e, v.nome.c_str());
    archive_entry_set_perm(e, v.permessi);
    switch (v.tipo) {
      case VoceArchivio::Tipo::file:
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_size(e, v.contenuto.size());
        break;
      case VoceArchivio::Tipo::cartella:
        archive_entry_set_filetype(e, AE_IFDIR);
        break;
      case VoceArchivio::Tipo::collegamento:
        archive_entry_set_filetype(e, AE_IFLNK);
        archive_entry_set_symlink(e, v.bersaglio.c_str());
        break;
      case VoceArchivio::Tipo::collegamentoFisico:
        // A hard link is stored as a regular file that names its target and carries no bytes of
        // its own, so no size is set and the data step below skips it.
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_hardlink(e, v.bersaglio.c_str());
        break;
      case VoceArchivio::Tipo::dispositivo:
        archive_entry_set_filetype(e, AE_IFCHR);
        archive_entry_set_rdev(e, makedev(1, 3));
        break;
      case VoceArchivio::Tipo::fifo:
        archive_entry_set_filetype(e, AE_IFIFO);
        break;
    }
    // The header goes before the data and already contains the size, which is why the size is set
    // in the switch above.
    archive_write_header(a, e);
    if (v.tipo == VoceArchivio::Tipo::file && !v.contenuto.isEmpty())
      archive_write_data(a, v.contenuto.constData(), static_cast<size_t>(v.contenuto.size()));
    archive_entry_free(e);
  }
  // Closing writes out what the xz filter still holds, so uscita is complete only after this call.
  archive_write_close(a);
  archive_write_free(a);
  return uscita;
}

// The order matters to callers: InstallazioneTest replaces or erases the program by its index, 1.
// The log path sits between single quotes in the script, so it may contain spaces but not a single
// quote.
std::vector<VoceArchivio> vociInstallazione(const std::string& etichetta,
                                            const std::string& registroAvvii) {
  using T = VoceArchivio::Tipo;
  const QByteArray programma =
      QByteArray("#!/bin/sh\necho ") + etichetta.c_str() + " >> '" + registroAvvii.c_str() + "'\n";
  return {
      {T::cartella, "ZAFolvi", {}, {}, 0755},
      {T::file, "ZAFolvi/zafolvi", programma, {}, 0755},
      {T::file, "ZAFolvi/zafolvi-aggiorna", "#!/bin/sh\nexit 0\n", {}, 0755},
      {T::file, "ZAFolvi/.zafolvi-installazione", {}, {}, 0644},
      {T::file, "ZAFolvi/VERSIONE", QByteArray(etichetta.c_str()), {}, 0644},
  };
}

}  // namespace zafolvi::test
