/*
 * Constants only, in three namespaces: tag numbers, then the values two of those tags take. All
 * share one plain integer type, so the compiler will not notice a tag passed where a value
 * belongs. The tags stand in ascending order, which is also the order TIFF requires of the entries
 * within a directory.
 */
#pragma once
// Numbers of the TIFF, Exif and DNG tags this program writes or reads back,
// and the values of Compression and PhotometricInterpretation it uses. The
// numbers are those of the TIFF 6.0, Exif 2.3 and DNG 1.7 tag registries.
#include <cstdint>

namespace zafolvi::tiff {

namespace tag {
inline constexpr std::uint16_t newSubfileType = 254;
inline constexpr std::uint16_t imageWidth = 256;
inline constexpr std::uint16_t imageLength = 257;
inline constexpr std::uint16_t bitsPerSample = 258;
inline constexpr std::uint16_t compression = 259;
inline constexpr std::uint16_t photometricInterpretation = 262;
inline constexpr std::uint16_t make = 271;
inline constexpr std::uint16_t model = 272;
// Strips need this, rowsPerStrip and stripByteCounts together; a tiled image uses the four tile
// tags instead.
inline constexpr std::uint16_t stripOffsets = 273;
inline constexpr std::uint16_t orientation = 274;
inline constexpr std::uint16_t samplesPerPixel = 277;
inline constexpr std::uint16_t rowsPerStrip = 278;
inline constexpr std::uint16_t stripByteCounts = 279;
inline constexpr std::uint16_t planarConfiguration = 284;
inline constexpr std::uint16_t software = 305;
inline constexpr std::uint16_t dateTime = 306;
inline constexpr std::uint16_t tileWidth = 322;
inline constexpr std::uint16_t tileLength = 323;
inline constexpr std::uint16_t tileOffsets = 324;
inline constexpr std::uint16_t tileByteCounts = 325;
// Holds file offsets of child directories, so it can be filled in only once their places are
// known.
inline constexpr std::uint16_t subIFDs = 330;
// Gives the rows and columns of cfaPattern and so its length: 2 x 2 means 4 entries.
inline constexpr std::uint16_t cfaRepeatPatternDim = 33421;
inline constexpr std::uint16_t cfaPattern = 33422;
inline constexpr std::uint16_t exposureTime = 33434;
inline constexpr std::uint16_t fNumber = 33437;
// Offset of the separate Exif directory, where exposure, date and lens tags such as exposureTime
// and lensModel belong.
inline constexpr std::uint16_t exifIFD = 34665;
inline constexpr std::uint16_t exposureProgram = 34850;
inline constexpr std::uint16_t isoSpeedRatings = 34855;
inline constexpr std::uint16_t exifVersion = 36864;
inline constexpr std::uint16_t dateTimeOriginal = 36867;
inline constexpr std::uint16_t dateTimeDigitized = 36868;
inline constexpr std::uint16_t exposureBiasValue = 37380;
inline constexpr std::uint16_t focalLength = 37386;
inline constexpr std::uint16_t focalLengthIn35mmFilm = 41989;
inline constexpr std::uint16_t lensMake = 42035;
inline constexpr std::uint16_t lensModel = 42036;
inline constexpr std::uint16_t dngVersion = 50706;
// The oldest DNG version whose readers can cope with the file; raising it shuts out older readers.
inline constexpr std::uint16_t dngBackwardVersion = 50707;
inline constexpr std::uint16_t uniqueCameraModel = 50708;
inline constexpr std::uint16_t cfaPlaneColor = 50710;
inline constexpr std::uint16_t cfaLayout = 50711;
// Sets how many values blackLevel holds: 2 x 2 with one sample per pixel means 4.
inline constexpr std::uint16_t blackLevelRepeatDim = 50713;
inline constexpr std::uint16_t blackLevel = 50714;
inline constexpr std::uint16_t whiteLevel = 50717;
inline constexpr std::uint16_t defaultScale = 50718;
inline constexpr std::uint16_t defaultCropOrigin = 50719;
inline constexpr std::uint16_t defaultCropSize = 50720;
// Maps XYZ to camera colour, not the reverse, for the light named by calibrationIlluminant1.
inline constexpr std::uint16_t colorMatrix1 = 50721;
inline constexpr std::uint16_t analogBalance = 50727;
// The camera's response to a neutral, so the inverse of white balance gains: a red gain of 2 is
// stored as 0.5.
inline constexpr std::uint16_t asShotNeutral = 50728;
inline constexpr std::uint16_t baselineExposure = 50730;
inline constexpr std::uint16_t baselineNoise = 50731;
inline constexpr std::uint16_t baselineSharpness = 50732;
inline constexpr std::uint16_t linearResponseLimit = 50734;
inline constexpr std::uint16_t calibrationIlluminant1 = 50778;
inline constexpr std::uint16_t rawDataUniqueID = 50781;
inline constexpr std::uint16_t originalRawFileName = 50827;
inline constexpr std::uint16_t previewApplicationName = 50966;
inline constexpr std::uint16_t previewApplicationVersion = 50967;
inline constexpr std::uint16_t previewSettingsDigest = 50969;
inline constexpr std::uint16_t previewColorSpace = 50970;
inline constexpr std::uint16_t previewDateTime = 50971;
// Opcode lists are big-endian whatever the byte order of the rest of the file.
inline constexpr std::uint16_t opcodeList2 = 51009;
inline constexpr std::uint16_t defaultBlackRender = 51110;
inline constexpr std::uint16_t jxlDistance = 52553;
inline constexpr std::uint16_t jxlEffort = 52554;
inline constexpr std::uint16_t jxlDecodeSpeed = 52555;
}  // namespace tag

namespace compression {
inline constexpr std::uint16_t none = 1;
// DNG uses 7 for baseline JPEG too, as in 8-bit YCbCr previews, so the number alone does not prove
// the data lossless.
inline constexpr std::uint16_t losslessJPEG = 7;
inline constexpr std::uint16_t lossyJPEG = 34892;
inline constexpr std::uint16_t jpegXL = 52546;
}  // namespace compression

namespace photometric {
inline constexpr std::uint16_t rgb = 2;
inline constexpr std::uint16_t yCbCr = 6;
// Pixels of this kind also need cfaRepeatPatternDim and cfaPattern to be read.
inline constexpr std::uint16_t cfa = 32803;
// The same number as compression::lossyJPEG, with an unrelated meaning; only the tag it is stored
// under tells them apart.
inline constexpr std::uint16_t linearRaw = 34892;
}  // namespace photometric

}  // namespace zafolvi::tiff
