// Opening outside files for LibRaw and Exiv2, the RAW file test, the shot's
// metadata dictionaries, and the render context's transform cache.
#include <gtest/gtest.h>
#include <omp.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/ImageMetadata.h"
#include "platform/LibRawFile.h"
#include "platform/RawFile.h"
#include "platform/RegularFile.h"
#include "platform/RenderContext.h"
#include "tests/tools/TestData.h"

namespace zafolvi::platform {
namespace {

// Puts awkward files in a scratch folder and checks which of them RegularFile, isRawFile and
// ImageMetadata accept, then reads real camera files and tries the render context's cache.
// FileStrani builds its folder anew in the tests that use it: a text file, an empty file, a
// directory and a FIFO, all four under RAW extensions, so that a refusal cannot come from the
// name. Tests that need a particular camera file ask for it with ZAFOLVI_REQUIRE_SAMPLE before
// they touch it.
struct FileStrani {
  test::ScratchFolder dir;
  FileStrani() {
    std::ofstream(dir.file("testo.CR2")) << "plain text\n";
    std::ofstream(dir.file("vuoto.nef"));
    std::filesystem::create_directory(dir.file("cartella.nef"));
    ::mkfifo(dir.file("fifo.nef").c_str(), 0600);
  }
};

TEST(RegularFileApertura, OnlyRegularFilesOpen) {
  FileStrani f;
  EXPECT_TRUE(RegularFile::open(f.dir.file("testo.CR2")));
  EXPECT_TRUE(RegularFile::open(f.dir.file("vuoto.nef")));
  EXPECT_FALSE(RegularFile::open(f.dir.file("cartella.nef")));
  // A plain blocking open of a FIFO for reading waits until a writer appears, and none ever does
  // here, so a wrong open would stall the test rather than fail it.
  EXPECT_FALSE(RegularFile::open(f.dir.file("fifo.nef")));  // no hang, no open
  EXPECT_FALSE(RegularFile::open(f.dir.file("mancante")));
  EXPECT_FALSE(RegularFile::open("/dev/zero"));
  EXPECT_FALSE(RegularFile::open(""));
  const auto aperto = RegularFile::open(f.dir.file("testo.CR2"));
  ASSERT_TRUE(aperto);
  // Ten letters and spaces plus the newline; getline below drops that newline.
  EXPECT_EQ(aperto->size(), 11u);
  std::ifstream via(aperto->readerPath());
  std::string riga;
  std::getline(via, riga);
  EXPECT_EQ(riga, "plain text");
}

TEST(RawFileTest, ExtensionTable) {
  for (const char* s : {"a.cr2", "a.CR3", "x/y.Nef", "b.arw", "c.RAF", "d.dng", "e.orf", "f.rw2",
                        "g.pef", "h.srw", "i.3fr", "j.iiq", "k.x3f", "l.erf", "m.mrw"})
    EXPECT_TRUE(hasRawExtension(s)) << s;
  // The last extension must match whole: "a.cr22" merely begins like one, "a.nef.txt" ends in
  // another, ".nef" has no stem and "dir.nef/" has no file name.
  for (const char* s : {"a.jpg", "a.tif", "a", ".nef", "dir.nef/", "a.nef.txt", "a.cr22"})
    EXPECT_FALSE(hasRawExtension(s)) << s;
}

TEST(RawFileTest, RawFilesAreRegularAndOpenInLibRaw) {
  FileStrani f;
  // The extensions all pass, so the answer depends on what is on disk. The first two are regular
  // files, which shows that extension and file kind together are still not enough.
  for (const char* n : {"testo.CR2", "vuoto.nef", "cartella.nef", "fifo.nef", "mancante.nef"})
    EXPECT_FALSE(isRawFile(f.dir.file(n))) << n;
  ZAFOLVI_REQUIRE_SAMPLE("nikon-d1.nef");
  EXPECT_TRUE(isRawFile(test::sample("nikon-d1.nef")));
}

TEST(LibRawFileTest, UnpackLeavesTheThreadsOpenMPSettingAlone) {
  ZAFOLVI_REQUIRE_SAMPLE("nikon-d1.nef");
  omp_set_num_threads(3);
  auto raw = LibRawFile::open(test::sample("nikon-d1.nef"));
  ASSERT_TRUE(raw);
  EXPECT_TRUE(raw->unpack());
  EXPECT_EQ(omp_get_max_threads(), 3);
}

TEST(ImageMetadataTest, OpensAnyReadableRegularFile) {
  FileStrani f;
  for (const char* n : {"cartella.nef", "fifo.nef", "mancante.nef"})
    EXPECT_FALSE(ImageMetadata::read(f.dir.file(n))) << n;
  // No metadata is not a failure: the read succeeds and the result just has no properties.
  for (const char* n : {"testo.CR2", "vuoto.nef"}) {
    const auto m = ImageMetadata::read(f.dir.file(n));
    ASSERT_TRUE(m) << n;
    EXPECT_FALSE(m->hasProperties()) << n;
  }
}

TEST(ImageMetadataTest, KeepsKeysTypesAndExactValues) {
  ZAFOLVI_REQUIRE_SAMPLE("nikon-d70-stripped.nef");
  const auto m = ImageMetadata::read(test::sample("nikon-d70-stripped.nef"));
  ASSERT_TRUE(m);
  const auto* tempo = m->exif.find("ExposureTime");
  ASSERT_TRUE(tempo);
  EXPECT_EQ(tempo->key, "Exif.Photo.ExposureTime");
  EXPECT_EQ(tempo->exiv2Type, 5);  // RATIONAL
  // The fraction is kept as stored, 5/100 and not 1/20; number() does the division.
  EXPECT_EQ(tempo->rationals, (std::vector<MetadataRational>{{5, 100}}));
  EXPECT_EQ(tempo->number(), 0.05);
  const auto* make = m->tiff.find("Make");
  ASSERT_TRUE(make);
  EXPECT_EQ(make->key, "Exif.Image.Make");
  EXPECT_EQ(make->textValue(), "NIKON CORPORATION");
  EXPECT_FALSE(make->number());
  const auto* bias = m->exif.find("ExposureBiasValue");
  ASSERT_TRUE(bias);
  EXPECT_EQ(bias->exiv2Type, 10);  // SRATIONAL
  EXPECT_EQ(bias->number(), 0.0);
  EXPECT_EQ(m->pixelWidth, 3040);
  EXPECT_EQ(m->pixelHeight, 2014);
  EXPECT_EQ(m->exif.find("ISOSpeedRatings")->integers, std::vector<std::int64_t>{200});
}

TEST(ImageMetadataTest, EveryRealSampleReadsWithoutFailing) {
  // Entries directly in the folder are read, whatever they are. A subfolder put there would fail
  // the test, since read refuses directories.
  for (const auto& e : std::filesystem::directory_iterator(test::sample(""))) {
    const auto m = ImageMetadata::read(e.path().string());
    EXPECT_TRUE(m) << e.path();
  }
}

TEST(RenderContextTest, TransformsAreMadeOnceAndCleared) {
  RenderContext c("cpu");
  int fatte = 0;
  auto fai = [&] {
    ++fatte;
    return std::static_pointer_cast<void>(std::make_shared<int>(1));
  };
  const auto a = c.transform("k", fai);
  // The second call must find the first one's result under the same key and leave the factory
  // uncalled.
  const auto b = c.transform("k", fai);
  EXPECT_EQ(a, b);
  EXPECT_EQ(fatte, 1);
  EXPECT_EQ(c.transform("nulla", [] { return std::shared_ptr<void>(); }), nullptr);
  EXPECT_EQ(c.cachedTransforms(), 1u);  // a null transform is not kept
  c.clear();
  EXPECT_EQ(c.transform("k"), nullptr);
  EXPECT_TRUE(a);  // the user's own reference lives on
}

}  // namespace
}  // namespace zafolvi::platform
