/*
 * Turns the metadata dictionaries back into bytes or tags for the output writers. A stored value
 * is rebuilt as an Exiv2 value by exiv2Value() and added by put(); Exif values must first pass
 * conforming(), so damaged ones are left out one by one. The Exif block and the TIFF directory
 * tags divide the work: for a TIFF the block leaves out the IFD0 tags, which tiffDirectoryTags()
 * returns instead. The separate orientation field overrides the copied tag in both. Each public
 * encoder runs initialiseExiv2() before it touches Exiv2.
 */
#include "platform/ImageProperties.h"

#include <exiv2/exiv2.hpp>
#include <initializer_list>
#include <iterator>
#include <memory>

#include "platform/Numbers.h"

namespace zafolvi::platform {

namespace {

// Lets callers test the optional alone, without a second check for an empty dictionary.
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
  // All kinds but bytes are spelled out as text for Exiv2 to parse, components separated by
  // spaces: three integers 8 become "8 8 8".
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
    // Fractions are not reduced: 1/200 and 28/10 give "1/200 28/10", so the stored terms come back
    // as they were.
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
      // Returns here because the shared read() below would parse the empty text over the bytes.
      return std::unique_ptr<Exiv2::Value>(value.release());
  }
  // A result other than 0 means Exiv2 refused the text; put() then leaves the value out.
  if (value->read(text) != 0) return nullptr;
  return std::unique_ptr<Exiv2::Value>(value.release());
}

template <typename Data>
void put(Data& data, const MetadataValue& v) {
  try {
    // The value is made before data[v.key] is evaluated, since that adds a missing key: a refused
    // value leaves no empty entry. setValue() clones, so the local value may be freed.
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
      // "ABC" counts 4.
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
  // Comes before the tag lookup, so it holds for unlisted tags too.
  if (v.kind == MetadataValue::Kind::text && v.text.empty()) return false;
  try {
    // Throws on a key that Exiv2 cannot parse; the catch below then rejects the value.
    const Exiv2::ExifKey key(v.key);
    const Exiv2::TagInfo* info = Exiv2::ExifTags::tagList(key.groupName());
    // The list may be null for a group and ends with the tag 0xffff.
    for (; info && info->tag_ != 0xffff; ++info) {
      if (info->tag_ != key.tag()) continue;
      const int expected = info->typeId_;
      if (v.exiv2Type != expected && !(shortOrLong(v.exiv2Type) && shortOrLong(expected)))
        return false;
      // A listed count of 0 or less leaves the number open; otherwise it must match exactly, so 3
      // bytes fail where 4 are listed.
      return info->count_ <= 0 || count(v) == static_cast<std::size_t>(info->count_);
    }
  } catch (...) {
    return false;
  }
  return true;  // a tag Exif does not list: nothing to hold it to
}

// DataValue stores UNDEFINED bytes with no closing NUL: the version "0232" takes exactly 4.
void setBytes(Exiv2::ExifData& ed, const char* key, std::initializer_list<Exiv2::byte> bytes) {
  const Exiv2::DataValue value(std::data(bytes), static_cast<long>(bytes.size()));
  ed[key].setValue(&value);
}

// Looks the key up with findKey() because ed[key] would add it.
bool has(const Exiv2::ExifData& ed, const char* key) {
  return ed.findKey(Exiv2::ExifKey(key)) != ed.end();
}

// The tags that readers of a TIFF or JPEG file expect in its Exif; a
// conforming version copied from the shot stays.
void addExpected(Exiv2::ExifData& ed, ExifTarget target, ExifColour colour) {
  // The shot's values must already be in `ed`, or these defaults would be taken for missing tags.
  if (!has(ed, "Exif.Photo.ExifVersion"))
    setBytes(ed, "Exif.Photo.ExifVersion", {'0', '2', '3', '2'});
  if (!has(ed, "Exif.Photo.FlashpixVersion"))
    setBytes(ed, "Exif.Photo.FlashpixVersion", {'0', '1', '0', '0'});
  // The colour space is the output's, never the camera's.
  ed["Exif.Photo.ColorSpace"] = static_cast<std::uint16_t>(colour == ExifColour::sRGB ? 1 : 0xFFFF);
  // A TIFF stops here: the tags below that belong to IFD0 would break the rule that its block
  // holds none. Its resolution comes from tiffDirectoryTags().
  if (target != ExifTarget::jpeg) return;
  // libjpeg stores YCbCr with the chroma samples centred, in Y, Cb, Cr order.
  setBytes(ed, "Exif.Photo.ComponentsConfiguration", {1, 2, 3, 0});
  // Set even over a copied value, because it describes this file's encoding; 1 means centred.
  ed["Exif.Image.YCbCrPositioning"] = std::uint16_t{1};
  // Each resolution tag is filled in on its own, so a copied 300/1 stays; unit 2 is the inch.
  if (!has(ed, "Exif.Image.XResolution")) ed["Exif.Image.XResolution"] = Exiv2::URational(72, 1);
  if (!has(ed, "Exif.Image.YResolution")) ed["Exif.Image.YResolution"] = Exiv2::URational(72, 1);
  if (!has(ed, "Exif.Image.ResolutionUnit")) ed["Exif.Image.ResolutionUnit"] = std::uint16_t{2};
}

void fillExif(Exiv2::ExifData& ed, const ImageProperties& p, ExifTarget target, ExifColour colour) {
  const bool tiff = target == ExifTarget::tiff;
  // A TIFF's own directory holds the IFD0 tags.
  for (const auto* d : {&p.tiff, &p.exif, &p.gps})
    if (*d && !(tiff && d == &p.tiff))
      for (const auto& v : (*d)->values)
        if (conforming(v)) put(ed, v);
  // After the copy, so that this field wins: with a copied tag of 6 and a field of 1, the block
  // says 1. Without the field the copied tag stays.
  if (p.orientation && !tiff)
    ed["Exif.Image.Orientation"] = static_cast<std::uint16_t>(*p.orientation);
  // Last, as it fills only the gaps left by the copy and overrides what depends on the output.
  if (target != ExifTarget::other) addExpected(ed, target, colour);
}

// Does not use conforming(), which parses Exif keys and would reject every IPTC one; only empty
// texts are dropped.
Exiv2::IptcData iptcData(const ImageProperties& p) {
  Exiv2::IptcData iptc;
  if (p.iptc)
    for (const auto& v : p.iptc->values)
      if (!(v.kind == MetadataValue::Kind::text && v.text.empty())) put(iptc, v);
  return iptc;
}

MetadataValue rational(const std::string& key, std::int64_t n, std::int64_t d) {
  MetadataValue v;
  v.key = key;
  // The part after the last dot: "Exif.Image.XResolution" gives "XResolution". A key without a dot
  // is its own name, since npos + 1 is 0.
  v.name = key.substr(key.rfind('.') + 1);
  v.exiv2Type = Exiv2::unsignedRational;
  v.kind = MetadataValue::Kind::rationals;
  v.rationals = {{n, d}};
  return v;
}

}  // namespace

ImageProperties ImageProperties::of(const ImageMetadata& m) {
  ImageProperties p;
  p.exif = present(m.exif);
  p.gps = present(m.gps);
  p.iptc = present(m.iptc);
  p.tiff = present(m.tiff);
  // The tag also stays in the TIFF dictionary, so a caller changing the orientation needs to
  // change only the field.
  if (const auto* o = m.tiff.find("Orientation"))
    if (auto n = o->number()) p.orientation = static_cast<int>(*n);
  return p;
}

// Compares the full key, unlike MetadataDictionary::find(), which takes the bare tag name.
const MetadataValue* ImageProperties::find(const std::optional<MetadataDictionary>& d,
                                           const std::string& key) {
  if (!d) return nullptr;
  for (const auto& v : d->values)
    if (v.key == key) return &v;
  return nullptr;
}

// A replaced value keeps its place in the order; if a key repeats, only its first value changes.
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

// `exiv2Type` must be one of the integer types, as the value is later rebuilt from it.
MetadataValue ImageProperties::integer(const std::string& key, int exiv2Type, std::int64_t value) {
  MetadataValue v;
  v.key = key;
  v.name = key.substr(key.rfind('.') + 1);
  v.exiv2Type = exiv2Type;
  v.kind = MetadataValue::Kind::integers;
  v.integers = {value};
  return v;
}

std::optional<std::vector<std::uint8_t>> encodeExif(const ImageProperties& properties,
                                                    ExifTarget target, ExifColour colour) {
  initialiseExiv2();
  try {
    Exiv2::ExifData ed;
    fillExif(ed, properties, target, colour);
    // Only possible for the target `other`; the other two always receive the expected tags.
    if (ed.empty()) return std::nullopt;
    Exiv2::Blob blob;
    // Little-endian to match the TIFF that the writer places this block in.
    Exiv2::ExifParser::encode(blob, Exiv2::littleEndian, ed);
    if (blob.empty()) return std::nullopt;
    return std::vector<std::uint8_t>(blob.begin(), blob.end());
  } catch (...) {
    return std::nullopt;
  }
}

std::vector<DirectoryTag> tiffDirectoryTags(const ImageProperties& properties) {
  initialiseExiv2();
  MetadataDictionary d;
  if (properties.tiff)
    for (const auto& v : properties.tiff->values)
      if (conforming(v)) d.values.push_back(v);
  // Set after the filter, so it replaces a copied orientation and also stands in for one that was
  // dropped.
  if (properties.orientation)
    ImageProperties::set(d, ImageProperties::integer("Exif.Image.Orientation", Exiv2::unsignedShort,
                                                     *properties.orientation));
  // Checked against the filtered list: a resolution dropped as non-conforming gets 72/1 like a
  // missing one.
  for (const char* k : {"Exif.Image.XResolution", "Exif.Image.YResolution"})
    if (!ImageProperties::find(d, k)) d.values.push_back(rational(k, 72, 1));
  if (!ImageProperties::find(d, "Exif.Image.ResolutionUnit"))
    d.values.push_back(
        ImageProperties::integer("Exif.Image.ResolutionUnit", Exiv2::unsignedShort, 2));
  std::vector<DirectoryTag> out;
  for (auto& v : d.values) {
    try {
      // The braces evaluate left to right, so the key is read before `v` is moved from; keep the
      // tag first. If the key throws, nothing has been added.
      out.push_back({Exiv2::ExifKey(v.key).tag(), std::move(v)});
    } catch (...) {
      // Not an Exif key: nothing to store it under.
    }
  }
  return out;
}

std::vector<std::uint8_t> encodeIptc(const ImageProperties& properties) {
  initialiseExiv2();
  try {
    const Exiv2::DataBuf buf = Exiv2::IptcParser::encode(iptcData(properties));
    if (buf.size_ <= 0) return {};
    // Copies the bytes out, as `buf` frees its memory on return.
    return {buf.pData_, buf.pData_ + buf.size_};
  } catch (...) {
    return {};
  }
}

std::vector<std::uint8_t> photoshopIptc(const ImageProperties& properties) {
  initialiseExiv2();
  try {
    const auto iptc = iptcData(properties);
    // Leaves early so that no block holding just the header is produced.
    if (iptc.empty()) return {};
    // Null and 0 mean that there are no existing resource blocks to merge into.
    const Exiv2::DataBuf irb = Exiv2::Photoshop::setIptcIrb(nullptr, 0, iptc);
    if (irb.size_ <= 0) return {};
    static constexpr char kHeader[] = "Photoshop 3.0";  // with its closing NUL
    // sizeof counts the NUL, so 13 characters give a header of 14 bytes.
    std::vector<std::uint8_t> out(kHeader, kHeader + sizeof kHeader);
    out.insert(out.end(), irb.pData_, irb.pData_ + irb.size_);
    return out;
  } catch (...) {
    return {};
  }
}

}  // namespace zafolvi::platform
