#include "platform/ColorSpace.h"

#include <lcms2.h>

#include <array>
#include <cassert>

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
cmsToneCurve* srgbCurve() {
  const double p[5] = {2.4, 1.0 / 1.055, 0.055 / 1.055, 1.0 / 12.92, 0.04045};
  return cmsBuildParametricToneCurve(nullptr, 4, p);
}
// ROMM RGB: linear below 1/512 with slope 16, then gamma 1.8.
cmsToneCurve* rommCurve() {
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
  if (!cmsSaveProfileToMem(profile, nullptr, &size) || size == 0) return {};
  std::vector<std::uint8_t> bytes(size);
  if (!cmsSaveProfileToMem(profile, bytes.data(), &size)) return {};
  bytes.resize(size);
  return bytes;
}

std::string descriptionOf(cmsHPROFILE profile) {
  char text[256] = {};
  cmsGetProfileInfoASCII(profile, cmsInfoDescription, "en", "US", text, sizeof text);
  return text;
}

// The working space every transform starts from, built once.
cmsHPROFILE workingProfile() {
  static cmsHPROFILE profile = buildNamed(ColorSpace::Named::linearITUR2020);
  return profile;
}

}  // namespace

ColorSpace::~ColorSpace() {
  if (to8_) cmsDeleteTransform(static_cast<cmsHTRANSFORM>(to8_));
  if (to16_) cmsDeleteTransform(static_cast<cmsHTRANSFORM>(to16_));
  if (profile_) cmsCloseProfile(static_cast<cmsHPROFILE>(profile_));
}

std::shared_ptr<const ColorSpace> ColorSpace::named(Named name) {
  static std::mutex lock;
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
  if (icc.size() < 128 || icc.size() > kMaximumICCSize) return nullptr;
  cmsHPROFILE profile = cmsOpenProfileFromMem(icc.data(), static_cast<cmsUInt32Number>(icc.size()));
  if (!profile) return nullptr;
  std::shared_ptr<ColorSpace> space(new ColorSpace);
  space->profile_ = profile;
  space->icc_.assign(icc.begin(), icc.end());
  space->description_ = descriptionOf(profile);
  space->rgb_ = cmsGetColorSpace(profile) == cmsSigRgbData;
  // LittleCMS reads tags lazily: building the transform now is what proves
  // that the profile can be used at all.
  if (space->rgb_ && !space->transformTo(16)) return nullptr;
  return space;
}

void* ColorSpace::transformTo(int bits) const {
  std::lock_guard<std::mutex> guard(lock_);
  void*& slot = bits == 8 ? to8_ : to16_;
  if (!slot && rgb_) {
    slot = cmsCreateTransform(workingProfile(), TYPE_RGB_FLT, static_cast<cmsHPROFILE>(profile_),
                              bits == 8 ? TYPE_RGB_8 : TYPE_RGB_16, INTENT_RELATIVE_COLORIMETRIC,
                              cmsFLAGS_NOCACHE);
  }
  return slot;
}

bool ColorSpace::fromWorkingSpace(const float* rgb, std::uint16_t* out, std::size_t pixels) const {
  auto* t = static_cast<cmsHTRANSFORM>(transformTo(16));
  if (!t) return false;
  cmsDoTransform(t, rgb, out, static_cast<cmsUInt32Number>(pixels));
  return true;
}

bool ColorSpace::fromWorkingSpace(const float* rgb, std::uint8_t* out, std::size_t pixels) const {
  auto* t = static_cast<cmsHTRANSFORM>(transformTo(8));
  if (!t) return false;
  cmsDoTransform(t, rgb, out, static_cast<cmsUInt32Number>(pixels));
  return true;
}

}  // namespace zafolvi::platform
