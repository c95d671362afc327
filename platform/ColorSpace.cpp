/*
 * Builds output colour spaces, either from a fixed set of names or from ICC bytes, and converts
 * linear BT.2020 float pixels into them. Each space holds a LittleCMS profile and makes its
 * converters on first use, under its own lock. A conversion tries the Shaper first, a matrix plus
 * tabulated curves; when the profile does not suit it, the pixels go through a LittleCMS transform
 * instead. Named spaces are shared across the process, while each fromICC call makes a new one.
 */
#include "platform/ColorSpace.h"

#include <lcms2.h>

#include <array>
#include <cassert>
#include <cmath>
#include <cstring>

namespace zafolvi::platform {

namespace {

struct Primaries {
  cmsCIExyY red, green, blue;
};

cmsCIExyY xyY(double x, double y) { return {x, y, 1.0}; }

const cmsCIExyY kD65 = xyY(0.3127, 0.3290);
const cmsCIExyY kD50 = xyY(0.3457, 0.3585);

// Parametric tone curves (ICC types 3 and 4 give the decoding direction).
cmsToneCurve* gammaCurve(double g) { return cmsBuildGamma(nullptr, g); }
// Type 4 takes g, a, b, c, d: (a x + b)^g from d upwards and c x below it. An encoded 0.5 gives
// about 0.214.
cmsToneCurve* srgbCurve() {
  const double p[5] = {2.4, 1.0 / 1.055, 0.055 / 1.055, 1.0 / 12.92, 0.04045};
  return cmsBuildParametricToneCurve(nullptr, 4, p);
}
// ROMM RGB: linear below 1/512 with slope 16, then gamma 1.8.
cmsToneCurve* rommCurve() {
  // The two pieces meet exactly: at 16/512 = 2^-5 the line gives 2^-9, and so does 2^-5 to the
  // power 1.8.
  const double p[5] = {1.8, 1.0, 0.0, 1.0 / 16.0, 16.0 / 512.0};
  return cmsBuildParametricToneCurve(nullptr, 4, p);
}
// ITU-R BT.2020 (same as BT.709): 4.5 L below 0.0181, else 1.0993 L^0.45 - 0.0993.
cmsToneCurve* bt2020Curve() {
  const double p[5] = {1.0 / 0.45, 1.0 / 1.0993, 0.0993 / 1.0993, 1.0 / 4.5, 0.081};
  return cmsBuildParametricToneCurve(nullptr, 4, p);
}

void setDescription(cmsHPROFILE profile, const char* text) {
  cmsMLU* mlu = cmsMLUalloc(nullptr, 1);
  cmsMLUsetASCII(mlu, "en", "US", text);
  cmsWriteTag(profile, cmsSigProfileDescriptionTag, mlu);
  cmsMLUfree(mlu);
}

// Takes ownership of the curve and frees it whether or not the profile was made; the profile keeps
// its own copies. All three channels use the same curve, so it is freed once. The caller closes
// the returned profile.
cmsHPROFILE buildRGB(const cmsCIExyY& white, const Primaries& p, cmsToneCurve* curve,
                     const char* description) {
  cmsToneCurve* curves[3] = {curve, curve, curve};
  cmsCIExyYTRIPLE triple{p.red, p.green, p.blue};
  cmsHPROFILE profile = cmsCreateRGBProfile(&white, &triple, curves);
  cmsFreeToneCurve(curve);
  if (profile) {
    cmsSetProfileVersion(profile, 4.3);
    setDescription(profile, description);
  }
  return profile;
}

const Primaries kRec2020{xyY(0.708, 0.292), xyY(0.170, 0.797), xyY(0.131, 0.046)};

cmsHPROFILE buildNamed(ColorSpace::Named name) {
  switch (name) {
    case ColorSpace::Named::sRGB:
      return buildRGB(kD65, {xyY(0.64, 0.33), xyY(0.30, 0.60), xyY(0.15, 0.06)}, srgbCurve(),
                      "sRGB IEC61966-2.1");
    case ColorSpace::Named::adobeRGB1998:
      return buildRGB(kD65, {xyY(0.64, 0.33), xyY(0.21, 0.71), xyY(0.15, 0.06)},
                      gammaCurve(563.0 / 256.0), "Adobe RGB (1998)");
    case ColorSpace::Named::displayP3:
      return buildRGB(kD65, {xyY(0.680, 0.320), xyY(0.265, 0.690), xyY(0.150, 0.060)}, srgbCurve(),
                      "Display P3");
    case ColorSpace::Named::rommRGB:
      return buildRGB(kD50, {xyY(0.7347, 0.2653), xyY(0.1596, 0.8404), xyY(0.0366, 0.0001)},
                      rommCurve(), "ROMM RGB");
    case ColorSpace::Named::itur2020:
      return buildRGB(kD65, kRec2020, bt2020Curve(), "ITU-R BT.2020");
    case ColorSpace::Named::linearITUR2020:
      return buildRGB(kD65, kRec2020, gammaCurve(1.0), "ITU-R BT.2020 linear");
  }
  return nullptr;
}

std::vector<std::uint8_t> saveProfile(cmsHPROFILE profile) {
  cmsUInt32Number size = 0;
  // The first call, without a buffer, only asks for the size; the second writes the bytes. A
  // failure in either gives an empty vector.
  if (!cmsSaveProfileToMem(profile, nullptr, &size) || size == 0) return {};
  std::vector<std::uint8_t> bytes(size);
  if (!cmsSaveProfileToMem(profile, bytes.data(), &size)) return {};
  bytes.resize(size);
  return bytes;
}

std::string descriptionOf(cmsHPROFILE profile) {
  // Zeroed, so a profile without a description gives an empty string; longer ones are cut to 255
  // characters.
  char text[256] = {};
  cmsGetProfileInfoASCII(profile, cmsInfoDescription, "en", "US", text, sizeof text);
  return text;
}

// The working space every transform starts from, built once.
cmsHPROFILE workingProfile() {
  // Stays open for the life of the process, since any space may need it later to build a
  // converter.
  static cmsHPROFILE profile = buildNamed(ColorSpace::Named::linearITUR2020);
  return profile;
}

}  // namespace

// The working space into a matrix-shaper output space is one 3x3 matrix (the
// inverse of the output colorants times the working colorants, both already
// adapted to the D50 connection space) and the inverse of the output's tone
// curves, which is what LittleCMS builds for such a pair too. Its float path
// evaluates those curves with three power functions a pixel; here each is
// tabulated once on a logarithmic grid (512 nodes an octave over 2^-24 ...
// 2^8, indexed by the float's own bits) and interpolated, which stays far
// below a 16-bit code. Values off the grid (zero, negative, very bright, not
// a number) take the curve itself, as LittleCMS does.
struct ColorSpace::Shaper {
  static constexpr int kLowOctave = -24, kHighOctave = 8, kStepBits = 14;
  // The exponent field is biased by 127, so these are the bit patterns of 2^-24 and 2^8. Positive
  // floats sort like their bit patterns, which lets encode() test the range on integers.
  static constexpr std::uint32_t kLowBits = static_cast<std::uint32_t>(kLowOctave + 127) << 23;
  static constexpr std::uint32_t kHighBits = static_cast<std::uint32_t>(kHighOctave + 127) << 23;

  float m[3][3] = {};
  std::array<cmsToneCurve*, 3> curves{};  // output values from linear light
  std::array<std::vector<float>, 3> tables;

  ~Shaper() {
    for (auto* c : curves)
      if (c) cmsFreeToneCurve(c);
  }

  // The top nine mantissa bits and the exponent choose the node, and the low 14 bits give the
  // weight between it and the next. For 1.0 the node is 24 * 512 = 12288 with weight 0; for 1.5 it
  // is 12544.
  float encode(int c, float v) const {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    // Written as !(v > 0) so that a NaN also takes the curve. Past this test n is at most 16383,
    // so n + 1 still lies within the 16385 nodes.
    if (!(v > 0) || bits < kLowBits || bits >= kHighBits)
      return cmsEvalToneCurveFloat(curves[c], v);
    const std::uint32_t n = (bits - kLowBits) >> kStepBits;
    const float t = static_cast<float>(bits & ((1u << kStepBits) - 1)) * (1.0f / (1u << kStepBits));
    const float* table = tables[c].data();
    return table[n] + t * (table[n + 1] - table[n]);
  }

  // LittleCMS reads float input through the working space's curves as
  // 16-bit values: clipped to 0...1 and rounded to 1/65535.
  static float quantised(float v) {
    const double d = static_cast<double>(v) * 65535.0 + 0.5;
    // The negated test catches NaN before the cast to int, which would be undefined for it. An
    // input of 0.5 becomes 32768 / 65535.
    const int q = !(d > 0) ? 0 : d >= 65535.0 ? 65535 : static_cast<int>(d);
    return static_cast<float>(q * (1.0 / 65535.0));
  }

  // Input and output are interleaved triples. The top value is the largest code of the sample
  // type, 65535 or 255, and has to fit Sample.
  template <typename Sample>
  void apply(const float* rgb, Sample* out, std::size_t pixels, double top) const {
    for (std::size_t i = 0; i < pixels; ++i) {
      const float r = quantised(rgb[3 * i]), g = quantised(rgb[3 * i + 1]),
                  b = quantised(rgb[3 * i + 2]);
      for (int c = 0; c < 3; ++c) {
        const float v = encode(c, m[c][0] * r + m[c][1] * g + m[c][2] * b);
        // LittleCMS's saturation: round half up, clip to the range.
        const double d = static_cast<double>(v) * top + 0.5;
        // NaN and negatives become 0. With top 255, a value of 0.5 gives d = 128 and so code 128.
        out[3 * i + c] = !(d > 0)   ? 0
                         : d >= top ? static_cast<Sample>(top)
                                    : static_cast<Sample>(d);
      }
    }
  }

  // Returns nothing as soon as the profile departs from a plain matrix and parametric curves; the
  // caller then uses LittleCMS for it.
  static std::unique_ptr<Shaper> make(cmsHPROFILE from, cmsHPROFILE to) {
    // A profile may carry lookup tables beside its matrix. LittleCMS would prefer the tables, so
    // the matrix alone would give other colours.
    if (!cmsIsMatrixShaper(to) || cmsIsCLUT(to, INTENT_RELATIVE_COLORIMETRIC, LCMS_USED_AS_OUTPUT))
      return nullptr;
    double a[3][3], b[3][3];
    if (!colorants(from, a) || !colorants(to, b)) return nullptr;
    double inv[3][3];
    if (!invert(b, inv)) return nullptr;
    auto s = std::make_unique<Shaper>();
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        double v = 0;
        // Working RGB goes to XYZ through a, then to output RGB through the inverse of b.
        for (int k = 0; k < 3; ++k) v += inv[i][k] * a[k][j];
        s->m[i][j] = static_cast<float>(v);
      }
    const cmsTagSignature trc[3] = {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag};
    // 32 octaves of 512 steps make 16384 intervals; the extra node closes the last one.
    constexpr std::size_t nodes =
        (static_cast<std::size_t>(kHighOctave - kLowOctave) << (23 - kStepBits)) + 1;
    for (int c = 0; c < 3; ++c) {
      // Tabulated curves are left to LittleCMS, which reads them quantised.
      const auto* forward = static_cast<const cmsToneCurve*>(cmsReadTag(to, trc[c]));
      if (!forward || cmsGetToneCurveParametricType(forward) <= 0) return nullptr;
      // The profile owns the forward curve, so only the reversed one is ours; once stored here,
      // the destructor frees it even if a later channel fails.
      s->curves[c] = cmsReverseToneCurve(forward);
      if (!s->curves[c]) return nullptr;
      auto& t = s->tables[c];
      t.resize(nodes);
      for (std::size_t n = 0; n < nodes; ++n) {
        // Node n is the float whose bits lie n steps above 2^-24; the last, 16384, is exactly 2^8.
        const std::uint32_t bits = kLowBits + static_cast<std::uint32_t>(n << kStepBits);
        float x;
        std::memcpy(&x, &bits, sizeof x);
        t[n] = cmsEvalToneCurveFloat(s->curves[c], x);
        // One infinite or NaN node would spread into its neighbours' interpolation, so the whole
        // shaper is refused.
        if (!std::isfinite(t[n])) return nullptr;
      }
    }
    return s;
  }

  // Columns: the XYZ of the red, green and blue primaries.
  static bool colorants(cmsHPROFILE p, double m[3][3]) {
    const cmsTagSignature tags[3] = {cmsSigRedColorantTag, cmsSigGreenColorantTag,
                                     cmsSigBlueColorantTag};
    for (int c = 0; c < 3; ++c) {
      const auto* xyz = static_cast<const cmsCIEXYZ*>(cmsReadTag(p, tags[c]));
      if (!xyz) return false;
      m[0][c] = xyz->X;
      m[1][c] = xyz->Y;
      m[2][c] = xyz->Z;
    }
    return true;
  }

  static bool invert(const double m[3][3], double out[3][3]) {
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    // Primaries that lie nearly on one line have no usable inverse, and dividing by such a
    // determinant would blow up the matrix.
    if (!std::isfinite(det) || std::fabs(det) < 1e-9) return false;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        // Cyclic indices give each cofactor its sign without a separate factor, and taking the
        // rows from j and the columns from i transposes the result, as an inverse needs. For i =
        // 0, j = 1 the numerator is m[2][1] * m[0][2] - m[2][2] * m[0][1].
        const int a = (j + 1) % 3, b = (j + 2) % 3, c = (i + 1) % 3, d = (i + 2) % 3;
        out[i][j] = (m[a][c] * m[b][d] - m[a][d] * m[b][c]) / det;
      }
    return true;
  }
};

// Transforms are made on demand, so either slot may still be null here.
ColorSpace::~ColorSpace() {
  if (to8_) cmsDeleteTransform(static_cast<cmsHTRANSFORM>(to8_));
  if (to16_) cmsDeleteTransform(static_cast<cmsHTRANSFORM>(to16_));
  if (profile_) cmsCloseProfile(static_cast<cmsHPROFILE>(profile_));
}

std::shared_ptr<const ColorSpace> ColorSpace::named(Named name) {
  static std::mutex lock;
  // Indexed by the enum's value, so there must be a slot for every name. The lock covers the
  // building too, and two threads asking for the same space get one object.
  static std::array<std::shared_ptr<const ColorSpace>, 6> made;
  const auto index = static_cast<std::size_t>(name);
  std::lock_guard<std::mutex> guard(lock);
  if (!made[index]) {
    std::shared_ptr<ColorSpace> space(new ColorSpace);
    space->profile_ = buildNamed(name);
    assert(space->profile_);
    space->icc_ = saveProfile(static_cast<cmsHPROFILE>(space->profile_));
    space->description_ = descriptionOf(static_cast<cmsHPROFILE>(space->profile_));
    space->rgb_ = true;
    made[index] = std::move(space);
  }
  return made[index];
}

std::shared_ptr<const ColorSpace> ColorSpace::fromICC(std::span<const std::uint8_t> icc) {
  // 128 bytes is the size of the ICC header; nothing shorter can be a profile.
  if (icc.size() < 128 || icc.size() > kMaximumICCSize) return nullptr;
  cmsHPROFILE profile = cmsOpenProfileFromMem(icc.data(), static_cast<cmsUInt32Number>(icc.size()));
  if (!profile) return nullptr;
  std::shared_ptr<ColorSpace> space(new ColorSpace);
  // From here the space owns the profile, so the null return below closes it as well.
  space->profile_ = profile;
  space->icc_.assign(icc.begin(), icc.end());
  space->description_ = descriptionOf(profile);
  // A profile of another colour model still gives a space, but with no transform or shaper, so its
  // conversions return false.
  space->rgb_ = cmsGetColorSpace(profile) == cmsSigRgbData;
  // LittleCMS reads tags lazily: building the transform now is what proves
  // that the profile can be used at all.
  if (space->rgb_ && !space->transformTo(16)) return nullptr;
  return space;
}

// The space keeps ownership of the returned handle. A failed creation leaves the slot null, so the
// next call tries again.
void* ColorSpace::transformTo(int bits) const {
  std::lock_guard<std::mutex> guard(lock_);
  void*& slot = bits == 8 ? to8_ : to16_;
  if (!slot && rgb_) {
    // NOCACHE turns off LittleCMS's one-pixel cache, so the transform carries no last pixel from
    // one call to another.
    slot = cmsCreateTransform(workingProfile(), TYPE_RGB_FLT, static_cast<cmsHPROFILE>(profile_),
                              bits == 8 ? TYPE_RGB_8 : TYPE_RGB_16, INTENT_RELATIVE_COLORIMETRIC,
                              cmsFLAGS_NOCACHE);
  }
  return slot;
}

const ColorSpace::Shaper* ColorSpace::shaper() const {
  std::lock_guard<std::mutex> guard(lock_);
  if (!shaperTried_ && rgb_) {
    // Records the attempt rather than its success, so a profile the shaper refuses is not examined
    // again for every conversion.
    shaperTried_ = true;
    shaper_ = Shaper::make(workingProfile(), static_cast<cmsHPROFILE>(profile_));
  }
  return shaper_.get();
}

bool ColorSpace::fromWorkingSpace(const float* rgb, std::uint16_t* out, std::size_t pixels) const {
  if (const Shaper* s = shaper()) {
    s->apply(rgb, out, pixels, 65535.0);
    return true;
  }
  // shaper() has released the lock by now; transformTo() takes the same non-recursive mutex.
  return fromWorkingSpaceByLittleCMS(rgb, out, pixels);
}

bool ColorSpace::fromWorkingSpace(const float* rgb, std::uint8_t* out, std::size_t pixels) const {
  if (const Shaper* s = shaper()) {
    s->apply(rgb, out, pixels, 255.0);
    return true;
  }
  return fromWorkingSpaceByLittleCMS(rgb, out, pixels);
}

bool ColorSpace::fromWorkingSpaceByLittleCMS(const float* rgb, std::uint16_t* out,
                                             std::size_t pixels) const {
  auto* t = static_cast<cmsHTRANSFORM>(transformTo(16));
  if (!t) return false;
  // Runs outside the lock, so conversions do not wait for one another. The count is in pixels, not
  // samples.
  cmsDoTransform(t, rgb, out, static_cast<cmsUInt32Number>(pixels));
  return true;
}

bool ColorSpace::fromWorkingSpaceByLittleCMS(const float* rgb, std::uint8_t* out,
                                             std::size_t pixels) const {
  // Uses its own transform, because the output format is fixed when a transform is created.
  auto* t = static_cast<cmsHTRANSFORM>(transformTo(8));
  if (!t) return false;
  cmsDoTransform(t, rgb, out, static_cast<cmsUInt32Number>(pixels));
  return true;
}

}  // namespace zafolvi::platform
