#include "platform/ImageProperties.h"

#include <exiv2/exiv2.hpp>
#include <memory>

#include "platform/BloccoLocaltime.h"
#include "platform/Numbers.h"

namespace zafolvi::platform {

namespace {

std::optional<MetadataDictionary> present(const MetadataDictionary& d) {
  if (d.empty()) return std::nullopt;
  return d;
}

// The stored value as Exiv2 makes it again, with its own type; null when
// Exiv2 cannot.
std::unique_ptr<Exiv2::Value> exiv2Value(const MetadataValue& v) {
  auto value = Exiv2::Value::create(static_cast<Exiv2::TypeId>(v.exiv2Type));
  if (!value.get()) return nullptr;
  std::string text;
  switch (v.kind) {
    case MetadataValue::Kind::text:
      text = v.text;
      break;
    case MetadataValue::Kind::integers:
      for (auto i : v.integers) {
        if (!text.empty()) text.push_back(' ');
        text.append(std::to_string(i));
      }
      break;
    case MetadataValue::Kind::rationals:
      for (const auto& r : v.rationals) {
        if (!text.empty()) text.push_back(' ');
        text.append(std::to_string(r.numerator))
            .append(1, '/')
            .append(std::to_string(r.denominator));
      }
      break;
    case MetadataValue::Kind::reals:
      for (double d : v.reals) {
        if (!text.empty()) text.push_back(' ');
        text.append(formatNumber(d));
      }
      break;
    case MetadataValue::Kind::bytes:
      // Stored as copied out, little-endian.
      if (value->read(v.bytes.data(), static_cast<long>(v.bytes.size()), Exiv2::littleEndian) != 0)
        return nullptr;
      return std::unique_ptr<Exiv2::Value>(value.release());
  }
  if (value->read(text) != 0) return nullptr;
  return std::unique_ptr<Exiv2::Value>(value.release());
}

template <typename Data>
void put(Data& data, const MetadataValue& v) {
  try {
    if (auto value = exiv2Value(v)) data[v.key].setValue(value.get());
  } catch (...) {
    // A key Exiv2 does not know for this family: left out.
  }
}

bool shortOrLong(int t) { return t == Exiv2::unsignedShort || t == Exiv2::unsignedLong; }

// The number of values, a text counting its closing NUL as Exif does.
std::size_t count(const MetadataValue& v) {
  switch (v.kind) {
    case MetadataValue::Kind::text:
      return v.text.size() + 1;
    case MetadataValue::Kind::integers:
      return v.integers.size();
    case MetadataValue::Kind::rationals:
      return v.rationals.size();
    case MetadataValue::Kind::reals:
      return v.reals.size();
    case MetadataValue::Kind::bytes:
      return v.bytes.size();
  }
  return 0;
}

// Whether a copied value has the type and count that Exif gives its tag (an
// integer tag may be SHORT or LONG); texts must not be empty. Values of a
// damaged file that fail this are left out rather than copied as they are.
bool conforming(const MetadataValue& v) {
  if (v.kind == MetadataValue::Kind::text && v.text.empty()) return false;
  try {
    const Exiv2::ExifKey key(v.key);
    const Exiv2::TagInfo* info = Exiv2::ExifTags::tagList(key.groupName());
    for (; info && info->tag_ != 0xffff; ++info) {
      if (info->tag_ != key.tag()) continue;
      const int expected = info->typeId_;
      if (v.exiv2Type != expected && !(shortOrLong(v.exiv2Type) && shortOrLong(expected)))
        return false;
      return info->count_ <= 0 || count(v) == static_cast<std::size_t>(info->count_);
    }
  } catch (...) {
    return false;
  }
  return true;  // a tag Exif does not list: nothing to hold it to
}

void fillExif(Exiv2::ExifData& ed, const ImageProperties& p) {
  for (const auto* d : {&p.tiff, &p.exif, &p.gps})
    if (*d)
      for (const auto& v : (*d)->values)
        if (conforming(v)) put(ed, v);
  if (p.orientation) ed["Exif.Image.Orientation"] = static_cast<std::uint16_t>(*p.orientation);
}

}  // namespace

ImageProperties ImageProperties::of(const ImageMetadata& m) {
  ImageProperties p;
  p.exif = present(m.exif);
  p.gps = present(m.gps);
  p.iptc = present(m.iptc);
  p.tiff = present(m.tiff);
  if (const auto* o = m.tiff.find("Orientation"))
    if (auto n = o->number()) p.orientation = static_cast<int>(*n);
  return p;
}

const MetadataValue* ImageProperties::find(const std::optional<MetadataDictionary>& d,
                                           const std::string& key) {
  if (!d) return nullptr;
  for (const auto& v : d->values)
    if (v.key == key) return &v;
  return nullptr;
}

void ImageProperties::set(MetadataDictionary& d, MetadataValue value) {
  for (auto& v : d.values)
    if (v.key == value.key) {
      v = std::move(value);
      return;
    }
  d.values.push_back(std::move(value));
}

MetadataValue ImageProperties::text(const std::string& key, const std::string& value) {
  MetadataValue v;
  v.key = key;
  v.name = key.substr(key.rfind('.') + 1);
  v.exiv2Type = Exiv2::asciiString;
  v.kind = MetadataValue::Kind::text;
  v.text = value;
  return v;
}

MetadataValue ImageProperties::integer(const std::string& key, int exiv2Type, std::int64_t value) {
  MetadataValue v;
  v.key = key;
  v.name = key.substr(key.rfind('.') + 1);
  v.exiv2Type = exiv2Type;
  v.kind = MetadataValue::Kind::integers;
  v.integers = {value};
  return v;
}

std::optional<std::vector<std::uint8_t>> encodeExif(const ImageProperties& properties) {
  initialiseExiv2();
  try {
    Exiv2::ExifData ed;
    fillExif(ed, properties);
    if (ed.empty()) return std::nullopt;
    Exiv2::Blob blob;
    Exiv2::ExifParser::encode(blob, Exiv2::littleEndian, ed);
    if (blob.empty()) return std::nullopt;
    return std::vector<std::uint8_t>(blob.begin(), blob.end());
  } catch (...) {
    return std::nullopt;
  }
}

bool embedProperties(std::vector<std::uint8_t>& file, const ImageProperties& properties) {
  initialiseExiv2();
  std::lock_guard date(bloccoLocaltime());
  try {
    auto image = Exiv2::ImageFactory::open(file.data(), static_cast<long>(file.size()));
    if (!image.get()) return false;
    image->readMetadata();
    fillExif(image->exifData(), properties);
    if (properties.iptc) {
      Exiv2::IptcData iptc;
      for (const auto& v : properties.iptc->values) put(iptc, v);
      image->setIptcData(iptc);
    }
    image->writeMetadata();
    Exiv2::BasicIo& io = image->io();
    if (io.open() != 0) return false;
    const long size = static_cast<long>(io.size());
    if (size <= 0) return false;
    Exiv2::DataBuf buf = io.read(size);
    io.close();
    if (buf.size_ != size) return false;
    file.assign(buf.pData_, buf.pData_ + buf.size_);
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace zafolvi::platform
