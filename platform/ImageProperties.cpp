#include "platform/ImageProperties.h"

#include <algorithm>
#include <array>
#include <exiv2/exiv2.hpp>
#include <mutex>

namespace zafolvi::platform {

namespace {

void quietExiv2() {
  static std::once_flag once;
  std::call_once(once, [] { Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute); });
}

// What the auxiliary EXIF dictionary holds: the lens and the serial numbers.
bool isAux(const std::string& tag) {
  static const std::array<const char*, 5> aux = {"LensSpecification", "LensMake", "LensModel",
                                                 "LensSerialNumber", "BodySerialNumber"};
  return std::any_of(aux.begin(), aux.end(), [&](const char* a) { return tag == a; });
}

MetadataEntry entryOf(const Exiv2::Metadatum& d) {
  return {d.key(), static_cast<int>(d.typeId()), d.toString()};
}

void add(MetadataDictionary& d, const Exiv2::Metadatum& m) { d.push_back(entryOf(m)); }

// Recreates a value with its own type from its text; false when Exiv2 cannot.
template <typename Data, typename Key>
bool put(Data& data, const MetadataEntry& e) {
  try {
    auto value = Exiv2::Value::create(static_cast<Exiv2::TypeId>(e.type));
    if (!value.get() || value->read(e.value) != 0) return false;
    data[e.key].setValue(value.get());
    return true;
  } catch (...) {
    return false;
  }
}

void fillExif(Exiv2::ExifData& ed, const ImageProperties& p) {
  for (const auto* d : {&p.tiff, &p.exif, &p.exifAux, &p.gps})
    if (*d)
      for (const auto& e : **d) put<Exiv2::ExifData, Exiv2::ExifKey>(ed, e);
  if (p.orientation) ed["Exif.Image.Orientation"] = static_cast<std::uint16_t>(*p.orientation);
}

}  // namespace

const MetadataEntry* ImageProperties::find(const std::optional<MetadataDictionary>& d,
                                           const std::string& key) {
  if (!d) return nullptr;
  for (const auto& e : *d)
    if (e.key == key) return &e;
  return nullptr;
}

void ImageProperties::set(MetadataDictionary& d, const std::string& key, int type,
                          const std::string& value) {
  for (auto& e : d)
    if (e.key == key) {
      e.type = type;
      e.value = value;
      return;
    }
  d.push_back({key, type, value});
}

ImageProperties readImageProperties(const std::string& path) {
  quietExiv2();
  ImageProperties p;
  try {
    auto image = Exiv2::ImageFactory::open(path);
    if (!image.get()) return p;
    image->readMetadata();
    for (const auto& d : image->exifData()) {
      const std::string group = d.groupName();
      const std::string tag = d.tagName();
      if (group == "Image") {
        if (!p.tiff) p.tiff.emplace();
        add(*p.tiff, d);
        if (tag == "Orientation" && d.count() > 0) p.orientation = static_cast<int>(d.toLong());
      } else if (group == "Photo") {
        if (tag == "MakerNote") continue;  // camera-private, meaningless in an output
        auto& target = isAux(tag) ? p.exifAux : p.exif;
        if (!target) target.emplace();
        add(*target, d);
      } else if (group == "GPSInfo") {
        if (!p.gps) p.gps.emplace();
        add(*p.gps, d);
      }
    }
    for (const auto& d : image->iptcData()) {
      if (!p.iptc) p.iptc.emplace();
      add(*p.iptc, d);
    }
  } catch (...) {
    return ImageProperties{};
  }
  return p;
}

std::optional<std::vector<std::uint8_t>> encodeExif(const ImageProperties& properties) {
  quietExiv2();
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
  quietExiv2();
  try {
    auto image = Exiv2::ImageFactory::open(file.data(), static_cast<long>(file.size()));
    if (!image.get()) return false;
    image->readMetadata();
    fillExif(image->exifData(), properties);
    if (properties.iptc) {
      Exiv2::IptcData iptc;
      for (const auto& e : *properties.iptc) put<Exiv2::IptcData, Exiv2::IptcKey>(iptc, e);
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
