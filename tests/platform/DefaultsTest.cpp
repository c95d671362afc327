#include "platform/Defaults.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/Informazioni.h"
#include "tests/tools/TestData.h"

namespace zafolvi::platform {
namespace {

TEST(DefaultsTest, KeepsTypesApartAcrossReload) {
  test::ScratchFolder dir;
  const auto path = dir.file("sub/preferenze.json");
  {
    Defaults d(path);
    d.set("falso", false);
    d.set("intero", 0);
    d.set("reale", 1.0);
    d.set("testo", "0");
    d.set("lista", Value::array({"it"}));
    d.set("dizionario", Value{{"m", "on"}});
    EXPECT_TRUE(d.lastWriteSucceeded());
  }
  Defaults d(path);
  ASSERT_TRUE(d.value("falso"));
  EXPECT_TRUE(d.value("falso")->is_boolean());
  EXPECT_FALSE(d.boolean("falso", true)) << "a stored false is not a missing key";
  EXPECT_TRUE(d.boolean("assente", true));
  EXPECT_TRUE(d.value("intero")->is_number_integer());
  EXPECT_TRUE(d.value("reale")->is_number_float());
  EXPECT_EQ(d.text("testo"), "0");
  EXPECT_EQ(d.text("intero"), std::nullopt);
  EXPECT_EQ(d.integer("testo"), std::nullopt);
  EXPECT_TRUE(d.value("lista")->is_array());
  EXPECT_TRUE(d.value("dizionario")->is_object());
  EXPECT_FALSE(d.value("assente"));
  d.remove("falso");
  EXPECT_FALSE(Defaults(path).value("falso"));
}

TEST(DefaultsTest, ObserversHearTheirKeyOnly) {
  test::ScratchFolder dir;
  Defaults d(dir.file("p.json"));
  int lingua = 0, altro = 0;
  const int token = d.observe("lingua", [&](const std::string&) { ++lingua; });
  d.observe("aspetto", [&](const std::string&) { ++altro; });
  d.set("lingua", "en");
  d.remove("lingua");
  d.remove("lingua");  // nothing to remove: no change, no call
  d.unobserve(token);
  d.set("lingua", "it");
  EXPECT_EQ(lingua, 2);
  EXPECT_EQ(altro, 0);
}

TEST(DefaultsTest, DamagedFileGivesAnEmptyStore) {
  test::ScratchFolder dir;
  for (const char* content : {"{\"a\": tr", "[1,2]", "", "\xff\xfe"}) {
    std::ofstream(dir.file("p.json"), std::ios::trunc) << content;
    Defaults d(dir.file("p.json"));
    EXPECT_FALSE(d.value("a")) << content;
    d.set("a", 1);
    EXPECT_EQ(Defaults(dir.file("p.json")).integer("a"), 1);
  }
}

// A process killed in the middle of its writes never leaves a damaged file.
TEST(DefaultsTest, SurvivesACrashMidWrite) {
  test::ScratchFolder dir;
  const auto path = dir.file("p.json");
  Defaults(path).set("chiave", "vecchio");
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    Defaults d(path);
    std::string big(200000, 'x');
    for (int i = 0;; ++i) d.set("chiave", big + std::to_string(i));
  }
  usleep(150000);
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  Defaults after(path);
  auto v = after.text("chiave");
  ASSERT_TRUE(v) << "the file must stay a readable store";
  EXPECT_TRUE(*v == "vecchio" || v->rfind(std::string(200000, 'x'), 0) == 0);
}

TEST(InformazioniTest, VersionText) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"", "", "dev"},       {"1.2", "", "1.2"},          {"1.2", "1.2", "1.2"},
      {"1.2", "57", "1.2 (57)"}, {"", "57", "dev (57)"},
  };
  for (auto [breve, build, atteso] : cases) EXPECT_EQ(Informazioni::versione(breve, build), atteso);
  EXPECT_FALSE(Informazioni::versione().empty());
}

}  // namespace
}  // namespace zafolvi::platform
