/*
 * Packs paths into length-prefixed messages and parses them back from a growing buffer. `leggi`
 * keeps no state between calls: the caller passes all the bytes received so far, and passes them
 * again with more while the result is incompleto.
 */
#include "ui/windows/MessaggioIstanza.h"

#include <cstdint>

namespace zafolvi::ui::MessaggioIstanza {

namespace {

bool accettabile(std::string_view p) { return !p.empty() && p.front() == '/'; }

std::string conIntestazione(const std::string& payload) {
  std::string m(etichetta);
  const auto n = static_cast<std::uint32_t>(payload.size());
  // Shifting by hand puts the high byte first whatever the machine's byte order: a 6-byte payload
  // gives 0, 0, 0, 6.
  for (int shift = 24; shift >= 0; shift -= 8) m.push_back(static_cast<char>((n >> shift) & 0xff));
  return m + payload;
}

}  // namespace

std::vector<std::string> componi(const std::vector<std::string>& percorsi) {
  std::vector<std::string> messaggi;
  std::string payload;
  for (const auto& p : percorsi) {
    if (!accettabile(p) || p.size() + 1 > massimo) continue;
    // The payload can't be empty here, since a path that alone exceeds the cap was skipped above.
    if (payload.size() + p.size() + 1 > massimo) {
      messaggi.push_back(conIntestazione(payload));
      payload.clear();
    }
    payload += p;
    payload.push_back('\0');
  }
  // A launch without files still sends one (empty) message: it raises the window.
  if (!payload.empty() || messaggi.empty()) messaggi.push_back(conIntestazione(payload));
  return messaggi;
}

Lettura leggi(std::string_view dati) {
  Lettura l;
  const std::size_t tag = std::min(dati.size(), etichetta.size());
  // Compares only the bytes present, so a wrong tag is refused at its first differing byte instead
  // of waiting for a full header.
  if (dati.substr(0, tag) != etichetta.substr(0, tag)) return {Stato::invalido, {}};
  if (dati.size() < intestazione) return l;
  std::uint32_t n = 0;
  // Without the unsigned cast, a byte of 0x80 or more could sign-extend and overwrite the higher
  // bits.
  for (std::size_t i = 8; i < intestazione; ++i) n = (n << 8) | static_cast<unsigned char>(dati[i]);
  if (n > massimo) return {Stato::invalido, {}};
  if (dati.size() < intestazione + n) return l;
  if (dati.size() > intestazione + n) return {Stato::invalido, {}};
  std::string_view payload = dati.substr(intestazione);
  // The final NUL guarantees that every `find` in the loop succeeds.
  if (!payload.empty() && payload.back() != '\0') return {Stato::invalido, {}};
  while (!payload.empty()) {
    const std::size_t fine = payload.find('\0');
    const std::string_view p = payload.substr(0, fine);
    if (!accettabile(p)) return {Stato::invalido, {}};
    l.percorsi.emplace_back(p);
    payload.remove_prefix(fine + 1);
  }
  l.stato = Stato::completo;
  return l;
}

}  // namespace zafolvi::ui::MessaggioIstanza
