/*
 * Turns a record of conversion options into a dictionary of short keys and back, and merges one
 * edit into another record. Loading starts from the defaults and lets each stored entry replace
 * its own field, so one unusable entry does not cost the others. Saving writes the whole
 * dictionary under a single key of the store. The reading and writing halves share nothing but the
 * key strings and value forms, so a change to one needs the same change in the other.
 */
#include "core/ConversionSettings.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

namespace zafolvi {

// Switching denoising off hides the strengths from the conversion but keeps them in the record, so
// switching it on again restores them.
std::optional<ZADenoise::Parametri> ConversionSettings::denoiseAttivo() const {
  if (!denoise) return std::nullopt;
  return denoiseParametri;
}

namespace {

// The pointer leads into the dictionary itself and is good only while that dictionary lives
// unchanged; null means the key is absent.
const platform::Value* campo(const platform::Value& d, const char* key) {
  auto it = d.find(key);
  return it == d.end() ? nullptr : &*it;
}

// Property-list numbers: integers and reals alike; booleans are not numbers.
std::optional<double> numero(const platform::Value& d, const char* key) {
  const auto* v = campo(d, key);
  if (!v || !v->is_number()) return std::nullopt;
  return v->get<double>();
}

std::optional<bool> booleano(const platform::Value& d, const char* key) {
  const auto* v = campo(d, key);
  if (!v || !v->is_boolean()) return std::nullopt;
  return v->get<bool>();
}

std::optional<std::string> testo(const platform::Value& d, const char* key) {
  const auto* v = campo(d, key);
  if (!v || !v->is_string()) return std::nullopt;
  return v->get<std::string>();
}

// The field must already hold its default, since a missing key or an unknown word leaves it
// untouched.
template <class E>
void enumerazione(const platform::Value& d, const char* key, E& field) {
  if (auto t = testo(d, key))
    if (auto e = fromRawValue<E>(*t)) field = *e;
}

void numeroIn(const platform::Value& d, const char* key, double& field, double lo, double hi) {
  if (auto n = numero(d, key)) field = std::clamp(*n, lo, hi);
}

void regolazione(const platform::Value& d, const char* key, Regolazione& field) {
  if (const auto* v = campo(d, key)) field.carica(std::optional<platform::Value>(*v));
}

}  // namespace

ConversionSettings ConversionSettings::daDizionario(const std::optional<platform::Value>& stored) {
  ConversionSettings s;
  if (!stored || !stored->is_object()) return s;
  const auto& d = *stored;
  enumerazione(d, "format", s.format);
  enumerazione(d, "tiff", s.tiffCompression);
  // Qualities come from outside: a fraction for JPEG, and for the lossy
  // DNG the range that its encoders take, as for "qm".
  numeroIn(d, "jpeg", s.jpegQuality, 0.0, 1.0);
  numeroIn(d, "qm", s.qualitaModerna, 0.5, 1.0);
  enumerazione(d, "dngc", s.dngCompression);
  numeroIn(d, "dngq", s.dngQuality, 0.5, 1.0);
  enumerazione(d, "dngx", s.dngCodifica);
  // The word "macOS" is passed over before any lookup, so such a record keeps the automatic mode.
  if (auto t = testo(d, "sens"); t && *t != "macOS")
    if (auto m = modoDaTesto(*t)) s.sensore = *m;
  if (auto b = booleano(d, "hdlis")) s.hdLisciaIsoAlti = *b;
  numeroIn(d, "hdinc", s.hdIncisivita, 0.0, 2.0);
  if (auto b = booleano(d, "dn")) s.denoise = *b;
  // The strengths load even when "dn" is false. Only these three are stored; the method in the
  // same structure comes back at its default.
  numeroIn(d, "dnl", s.denoiseParametri.luminanza, 0.0, 1.0);
  numeroIn(d, "dnc", s.denoiseParametri.crominanza, 0.0, 1.0);
  numeroIn(d, "dnd", s.denoiseParametri.dettaglio, 0.0, 1.0);
  regolazione(d, "detail", s.detail);
  regolazione(d, "sharp", s.sharpness);
  regolazione(d, "moire", s.moireReduction);
  regolazione(d, "nr", s.luminanceNoiseReduction);
  regolazione(d, "cnr", s.colorNoiseReduction);
  if (auto n = numero(d, "scale")) s.scale = *n;
  if (auto t = testo(d, "color"))
    if (auto c = OutputColorSpace::salvato(*t)) s.colorSpace = *c;
  if (auto t = testo(d, "folder")) {
    // The error code overload keeps a failed lookup from throwing; it counts as not found. A saved
    // folder that has since gone is dropped, and output goes beside each source.
    std::error_code ec;
    if (!t->empty() && std::filesystem::exists(*t, ec)) s.outputFolder = *t;
  }
  return s;
}

ConversionSettings ConversionSettings::caricate(const platform::Defaults& store) {
  return daDizionario(store.value(chiave));
}

ConversionSettings ConversionSettings::caricate() {
  return caricate(platform::Defaults::standard());
}

platform::Value ConversionSettings::dizionario() const {
  platform::Value d = platform::Value::object();
  d["format"] = std::string(rawValue(format));
  d["tiff"] = std::string(rawValue(tiffCompression));
  d["jpeg"] = jpegQuality;
  d["qm"] = qualitaModerna;
  d["dngc"] = std::string(rawValue(dngCompression));
  d["dngq"] = dngQuality;
  d["dngx"] = std::string(rawValue(dngCodifica));
  d["sens"] = std::string(rawValue(sensore));
  d["hdlis"] = hdLisciaIsoAlti;
  d["hdinc"] = hdIncisivita;
  d["dn"] = denoise;
  d["dnl"] = denoiseParametri.luminanza;
  d["dnc"] = denoiseParametri.crominanza;
  d["dnd"] = denoiseParametri.dettaglio;
  d["detail"] = detail.salvata();
  d["sharp"] = sharpness.salvata();
  d["moire"] = moireReduction.salvata();
  d["nr"] = luminanceNoiseReduction.salvata();
  d["cnr"] = colorNoiseReduction.salvata();
  d["scale"] = scale;
  d["color"] = colorSpace.rawValue;
  // With no folder chosen the key is left out, which loads back as absent.
  if (outputFolder) d["folder"] = *outputFolder;
  return d;
}

void ConversionSettings::salva(platform::Defaults& store) const { store.set(chiave, dizionario()); }

void ConversionSettings::salva() const { salva(platform::Defaults::standard()); }

// Carries over an edit, not a whole record. With a scale of 2.0 here, an edit from 1.0 to 0.5 sets
// 0.5, while 0.5 in both arguments leaves 2.0. A new field needs its own line below, or edits to
// it are lost.
void ConversionSettings::applica(const ConversionSettings& da, const ConversionSettings& a) {
  auto porta = [](auto& mio, const auto& prima, const auto& dopo) {
    if (!(prima == dopo)) mio = dopo;
  };
  porta(format, da.format, a.format);
  porta(tiffCompression, da.tiffCompression, a.tiffCompression);
  porta(jpegQuality, da.jpegQuality, a.jpegQuality);
  porta(qualitaModerna, da.qualitaModerna, a.qualitaModerna);
  porta(dngCompression, da.dngCompression, a.dngCompression);
  porta(dngQuality, da.dngQuality, a.dngQuality);
  porta(dngCodifica, da.dngCodifica, a.dngCodifica);
  porta(sensore, da.sensore, a.sensore);
  porta(hdLisciaIsoAlti, da.hdLisciaIsoAlti, a.hdLisciaIsoAlti);
  porta(hdIncisivita, da.hdIncisivita, a.hdIncisivita);
  porta(denoise, da.denoise, a.denoise);
  // The strengths travel as one unit: an edit to the luminance alone also overwrites this record's
  // other two.
  porta(denoiseParametri, da.denoiseParametri, a.denoiseParametri);
  porta(detail, da.detail, a.detail);
  porta(sharpness, da.sharpness, a.sharpness);
  porta(moireReduction, da.moireReduction, a.moireReduction);
  porta(luminanceNoiseReduction, da.luminanceNoiseReduction, a.luminanceNoiseReduction);
  porta(colorNoiseReduction, da.colorNoiseReduction, a.colorNoiseReduction);
  porta(scale, da.scale, a.scale);
  porta(colorSpace, da.colorSpace, a.colorSpace);
  // An edit that clears the folder is a difference too, so it empties the folder here.
  porta(outputFolder, da.outputFolder, a.outputFolder);
}

}  // namespace zafolvi
