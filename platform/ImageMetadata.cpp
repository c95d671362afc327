/*
 * Reads an image file's tags through Exiv2 into typed dictionaries that can be written back later.
 * read() opens the file, runs the one-time set-up and has exiv2Metadata() sort the entries by
 * group; each passes through entry() and decode(), which pick a payload by stored type. A parse
 * failure becomes an empty record, after which completaISO() may still add the sensitivity of a
 * RAW file. The conversions to numbers work on the decoded payloads alone and need no Exiv2
 * object.
 */
#include "platform/ImageMetadata.h"

#include <cmath>
#include <exiv2/exiv2.hpp>
#include <mutex>

#include "platform/BloccoLocaltime.h"
#include "platform/LibRawFile.h"
#include "platform/RawFile.h"
#include "platform/RegularFile.h"

namespace zafolvi::platform {
namespace {

// Types not listed fall to bytes, so decode() copies them raw instead of guessing at a number or
// text.
MetadataValue::Kind kindOf(Exiv2::TypeId type) {
  switch (type) {
    case Exiv2::asciiString:
    case Exiv2::string:
    case Exiv2::date:
    case Exiv2::time:
    case Exiv2::xmpText:
      return MetadataValue::Kind::text;
    case Exiv2::unsignedByte:
    case Exiv2::unsignedShort:
    case Exiv2::unsignedLong:
    case Exiv2::signedByte:
    case Exiv2::signedShort:
    case Exiv2::signedLong:
    case Exiv2::tiffIfd:
    case Exiv2::unsignedLongLong:
    case Exiv2::signedLongLong:
    case Exiv2::tiffIfd8:
      return MetadataValue::Kind::integers;
    case Exiv2::unsignedRational:
    case Exiv2::signedRational:
      return MetadataValue::Kind::rationals;
    case Exiv2::tiffFloat:
    case Exiv2::tiffDouble:
      return MetadataValue::Kind::reals;
    default:
      return MetadataValue::Kind::bytes;
  }
}

// Reads the stored components without Exiv2's conversions, which narrow
// unsigned rationals to signed ones and doubles to floats.
void decode(const Exiv2::Value& value, MetadataValue& out) {
  // The stored type stays even if the kind falls back to bytes below; writing the value back
  // creates it again from this type.
  out.exiv2Type = static_cast<int>(value.typeId());
  out.kind = kindOf(value.typeId());
  const long count = value.count();
  switch (out.kind) {
    case MetadataValue::Kind::text: {
      std::string text = value.toString();
      // Padding goes with the first NUL: "ABC\0\0" is kept as "ABC".
      if (const auto nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
      out.text = std::move(text);
      break;
    }
    case MetadataValue::Kind::integers:
      for (long i = 0; i < count; ++i) out.integers.push_back(value.toLong(i));
      break;
    case MetadataValue::Kind::rationals:
      // 64-bit fields take both signs at full width: an unsigned 3000000000/1 stays positive.
      if (const auto* u = dynamic_cast<const Exiv2::URationalValue*>(&value)) {
        for (const auto& r : u->value_) out.rationals.push_back({r.first, r.second});
      } else if (const auto* s = dynamic_cast<const Exiv2::RationalValue*>(&value)) {
        for (const auto& r : s->value_) out.rationals.push_back({r.first, r.second});
      } else {
        out.kind = MetadataValue::Kind::bytes;
      }
      break;
    case MetadataValue::Kind::reals:
      if (const auto* d = dynamic_cast<const Exiv2::DoubleValue*>(&value)) {
        out.reals.assign(d->value_.begin(), d->value_.end());
      } else if (const auto* f = dynamic_cast<const Exiv2::FloatValue*>(&value)) {
        out.reals.assign(f->value_.begin(), f->value_.end());
      } else {
        out.kind = MetadataValue::Kind::bytes;
      }
      break;
    case MetadataValue::Kind::bytes:
      break;
  }
  // Tested after the switch, not in its case, because the rational and real branches may have just
  // changed the kind to bytes.
  if (out.kind == MetadataValue::Kind::bytes) {
    out.bytes.resize(static_cast<std::size_t>(value.size()));
    // Little-endian whatever the file's own order; exiv2Value() reads the bytes back the same way,
    // so the two must change together.
    if (!out.bytes.empty()) value.copy(out.bytes.data(), Exiv2::littleEndian);
  }
}

// A template because Exif and IPTC entries are separate Exiv2 types sharing these accessors.
template <class Datum>
MetadataValue entry(const Datum& datum) {
  MetadataValue v;
  v.key = datum.key();
  v.name = datum.tagName();
  decode(datum.value(), v);
  return v;
}

// Throws Exiv2's errors.
ImageMetadata exiv2Metadata(const std::string& readerPath) {
  ImageMetadata meta;
  {
    // Held while the file is opened, parsed and copied out; the inner scope releases it on an
    // exception too.
    std::lock_guard date(bloccoLocaltime());
    auto image = Exiv2::ImageFactory::open(readerPath);
    if (!image.get()) return meta;
    image->readMetadata();
    for (const auto& d : image->exifData()) {
      // Entries of any other group, such as maker notes or the thumbnail's, are dropped.
      const std::string group = d.groupName();
      if (group == "Photo")
        meta.exif.values.push_back(entry(d));
      else if (group == "Image")
        meta.tiff.values.push_back(entry(d));
      else if (group == "GPSInfo")
        meta.gps.values.push_back(entry(d));
    }
    for (const auto& d : image->iptcData()) meta.iptc.values.push_back(entry(d));
    // A size of 0 stays absent, so that it does not count as a property.
    if (image->pixelWidth() > 0) meta.pixelWidth = image->pixelWidth();
    if (image->pixelHeight() > 0) meta.pixelHeight = image->pixelHeight();
  }
  return meta;
}

// Many RAW formats keep the ISO only in their maker notes (Canon CIFF,
// early Nikon NEF), which Exiv2 does not carry into the Exif directory. A
// RAW-aware image source reports it there all the same, so the RAW reader's
// value completes the Exif dictionary when the file has none.
void completaISO(const std::string& path, const std::string& name, ImageMetadata& meta) {
  // The cheap tests come first: LibRaw opens the file only for a RAW extension without an ISO. The
  // extension comes from `name`, since `path` may be a descriptor.
  if (meta.exif.find("ISOSpeedRatings") || !hasRawExtension(name)) return;
  const auto raw = LibRawFile::open(path);
  if (!raw) return;
  const float iso = raw->data().other.iso_speed;
  // Written as a negation so that NaN is refused as well.
  if (!(iso >= 1) || iso > 4294967295.0f) return;
  MetadataValue v;
  v.key = "Exif.Photo.ISOSpeedRatings";
  v.name = "ISOSpeedRatings";
  // SHORT ends at 65535, so 6400 is stored as SHORT and 102400 as LONG.
  v.exiv2Type = iso <= 65535 ? Exiv2::unsignedShort : Exiv2::unsignedLong;
  v.kind = MetadataValue::Kind::integers;
  v.integers = {static_cast<std::int64_t>(iso + 0.5f)};
  meta.exif.values.push_back(std::move(v));
}

}  // namespace

std::optional<std::vector<double>> MetadataValue::numbers() const {
  std::vector<double> out;
  switch (kind) {
    case Kind::integers:
      for (auto i : integers) out.push_back(static_cast<double>(i));
      return out;
    case Kind::rationals:
      for (const auto& r : rationals) {
        // One zero denominator voids the whole value: 45/1 30/1 0/0 gives nothing, not two
        // numbers.
        if (r.denominator == 0) return std::nullopt;
        out.push_back(static_cast<double>(r.numerator) / static_cast<double>(r.denominator));
      }
      return out;
    case Kind::reals:
      for (double d : reals)
        if (!std::isfinite(d)) return std::nullopt;
      return reals;
    default:
      return std::nullopt;
  }
}

// Goes through numbers(), so a bad later component also hides a good first one.
std::optional<double> MetadataValue::number() const {
  const auto all = numbers();
  if (!all || all->empty()) return std::nullopt;
  return all->front();
}

std::optional<std::string> MetadataValue::textValue() const {
  if (kind != Kind::text) return std::nullopt;
  return text;
}

const MetadataValue* MetadataDictionary::find(std::string_view name) const {
  for (const auto& v : values)
    if (v.name == name) return &v;
  return nullptr;
}

void initialiseExiv2() {
  static std::once_flag once;
  // Threads arriving during the set-up wait here until it is complete.
  std::call_once(once, [] {
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    Exiv2::XmpParser::initialize();
    Exiv2::enableBMFF(true);
  });
}

std::optional<ImageMetadata> ImageMetadata::read(const std::string& path) {
  return read(path, path);
}

std::optional<ImageMetadata> ImageMetadata::read(const std::string& path, const std::string& name) {
  // Stays open until the function returns, as both readers below go through its readerPath().
  auto file = RegularFile::open(path);
  if (!file) return std::nullopt;
  initialiseExiv2();
  ImageMetadata meta;
  try {
    meta = exiv2Metadata(file->readerPath());
  } catch (...) {
    // Exiv2 throws on anything it cannot parse: the file simply has no
    // properties of its own.
    meta = ImageMetadata{};
  }
  // Outside the try block: a RAW file that Exiv2 cannot parse can still return with its ISO alone.
  completaISO(file->readerPath(), name, meta);
  return meta;
}

}  // namespace zafolvi::platform
