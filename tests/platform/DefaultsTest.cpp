/*
 * Exercises a key-value store kept in one JSON file, and the text of the program's version. Many
 * checks build a second Defaults on the same path, because only a fresh load shows what reached
 * the disk; a change must be there by the time set or remove returns. Files that are no store load
 * as empty, a failed write leaves memory and observers as they were, and a killed writer leaves a
 * readable file.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "platform/Defaults.h"
#include "platform/Informazioni.h"
#include "tests/tools/TestData.h"

namespace zafolvi::platform {
namespace {

TEST(DefaultsTest, KeepsTypesApartAcrossReload) {
  test::ScratchFolder dir;
  const auto path = dir.file("sub/preferenze.json");
  {
    // This store is gone before the next one loads, so the values below can come only from the
    // file.
    Defaults d(path);
    d.set("falso", false);
    d.set("intero", 0);
    // Must be written with its decimal part, or it would come back as an integer.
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
  // The typed getters do not convert: the integer 0 is no text, and the text 0 is no integer.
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
  // One call for the first set and one for the first remove; the last set comes after unobserve.
  EXPECT_EQ(lingua, 2);
  EXPECT_EQ(altro, 0);
}

TEST(DefaultsTest, DamagedFileGivesAnEmptyStore) {
  test::ScratchFolder dir;
  // JSON cut short, valid JSON that is not an object, an empty file, and bytes that are not UTF-8.
  for (const char* content : {"{\"a\": tr", "[1,2]", "", "\xff\xfe"}) {
    std::ofstream(dir.file("p.json"), std::ios::trunc) << content;
    Defaults d(dir.file("p.json"));
    EXPECT_FALSE(d.value("a")) << content;
    // The first change replaces the damaged content, and a fresh load can read it.
    d.set("a", 1);
    EXPECT_EQ(Defaults(dir.file("p.json")).integer("a"), 1);
  }
}

int entries(const std::string& folder) {
  int n = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(folder)) ++n;
  return n;
}

// The file is outside input: what cannot be a store gives an empty one, never
// a blocked load, an endless read or a crash, and the next change replaces it.
TEST(DefaultsTest, HostileFilesGiveAnEmptyStoreAndAreReplaced) {
  struct Caso {
    const char* nome;
    // Puts the obstacle at the given path before a store is built on it.
    std::function<void(const std::string&)> prepara;
  };
  const Caso casi[] = {
      {"deep",
       [](const std::string& p) {
         // A parser that calls itself once per level could run out of stack on this many brackets.
         std::ofstream(p) << "{\"a\":" << std::string(100000, '[') << std::string(100000, ']')
                          << "}";
       }},
      {"nested deeper than the limit",
       [](const std::string& p) {
         // The outer object is a level too, so n lists inside it make maxNesting + 1 levels, one
         // too many.
         const int n = Defaults::maxNesting;
         std::ofstream(p) << "{\"a\":" << std::string(n, '[') << std::string(n, ']') << "}";
       }},
      {"fifo", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
      {"/dev/zero", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }},
      {"folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
      {"oversized",
       [](const std::string& p) {
         // The filler alone is maxFileBytes long, so the key and quotes around it push the file
         // over the limit.
         std::ofstream(p) << "{\"a\": \"" << std::string(Defaults::maxFileBytes, 'x') << "\"}";
       }},
  };
  for (const auto& c : casi) {
    test::ScratchFolder dir;
    const auto path = dir.file("preferenze.json");
    c.prepara(path);
    // The load has to end by itself: a plain blocking open of the fifo would wait for a writer,
    // and reading /dev/zero never reaches an end.
    Defaults d(path);
    EXPECT_FALSE(d.value("a")) << c.nome;
    if (std::string(c.nome) == "folder") continue;  // a folder is never replaced
    d.set("b", 1);
    EXPECT_TRUE(d.lastWriteSucceeded()) << c.nome;
    d.set("c", 2);
    // b was saved before c, so the second write must have carried it along.
    EXPECT_EQ(Defaults(path).integer("b"), 1) << c.nome;
    EXPECT_EQ(entries(dir.path()), 1) << c.nome << ": a temporary file was left";
  }
  // Nesting up to the limit is an ordinary store.
  test::ScratchFolder dir;
  // One list fewer than in the refused case: with the outer object this makes exactly maxNesting
  // levels.
  const int n = Defaults::maxNesting - 1;
  std::ofstream(dir.file("p.json"))
      << "{\"a\":" << std::string(n, '[') << std::string(n, ']') << "}";
  EXPECT_TRUE(Defaults(dir.file("p.json")).value("a"));
}

// A text that is not UTF-8 (a Linux folder name) is kept byte for byte and
// spoils no later save of other keys.
TEST(DefaultsTest, TextsOfAnyBytesAreKeptLosslessly) {
  test::ScratchFolder dir;
  const auto path = dir.file("p.json");
  // The byte E8 opens a three-byte sequence in UTF-8, so alone at the end of a text it is invalid.
  const std::string cartella = "/home/anna/Foto\xE8";
  {
    Defaults d(path);
    // The JSON library's dump throws on invalid UTF-8 by default, so such a text cannot simply be
    // handed to it.
    EXPECT_NO_THROW(d.set("cartella", cartella));
    EXPECT_TRUE(d.lastWriteSucceeded());
    EXPECT_NO_THROW(
        d.set("impostazioni", Value{{"cartella", cartella}, {"lista", {cartella, "ok"}}}));
    d.set("altro", "è");
    EXPECT_TRUE(d.lastWriteSucceeded());
  }
  Defaults d(path);
  EXPECT_EQ(d.text("cartella"), cartella);
  // The bytes must also survive inside an object and inside a list nested in it.
  EXPECT_EQ(d.value("impostazioni"), (Value{{"cartella", cartella}, {"lista", {cartella, "ok"}}}));
  EXPECT_EQ(d.text("altro"), "è");
}

// A change whose write fails is not made: memory and file keep agreeing.
TEST(DefaultsTest, AChangeIsKeptOnlyOnceWritten) {
  test::ScratchFolder dir;
  const auto path = dir.file("p.json");
  Defaults d(path);
  d.set("a", 1);
  int sentiti = 0;
  d.observe("b", [&](const std::string&) { ++sentiti; });
  // A key that is not UTF-8 cannot be written in JSON.
  d.set("\xE8", 2);
  EXPECT_FALSE(d.lastWriteSucceeded());
  EXPECT_FALSE(d.value("\xE8"));
  // The folder turned into a file: nothing can be written.
  std::filesystem::remove(path);
  // remove deletes a folder only when it is empty, which is why the file had to go first.
  std::filesystem::remove(dir.path());
  std::ofstream(dir.path()) << "x";
  d.set("b", 2);
  EXPECT_FALSE(d.lastWriteSucceeded());
  EXPECT_FALSE(d.value("b"));
  EXPECT_EQ(sentiti, 0);
  d.remove("a");
  // The removal could not be written either, so the key stays in memory.
  EXPECT_EQ(d.integer("a"), 1);
  std::filesystem::remove(dir.path());
  std::filesystem::create_directory(dir.path());
  d.set("b", 3);
  EXPECT_TRUE(d.lastWriteSucceeded());
  EXPECT_EQ(sentiti, 1);
  // The file holding a was deleted above, so this value can come only from memory: a write puts
  // down the whole store, not just the changed key.
  EXPECT_EQ(Defaults(path).integer("a"), 1);
  EXPECT_EQ(Defaults(path).integer("b"), 3);
}

// A process killed in the middle of its writes never leaves a damaged file.
TEST(DefaultsTest, SurvivesACrashMidWrite) {
  test::ScratchFolder dir;
  const auto path = dir.file("p.json");
  // A complete store must exist before the fork, because the child may be killed before its first
  // write is done.
  Defaults(path).set("chiave", "vecchio");
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    Defaults d(path);
    // A long text makes each write last longer, so the kill is more likely to land inside one.
    std::string big(200000, 'x');
    // The loop has no end, so the child never runs on into the parent's checks; the signal stops
    // it.
    for (int i = 0;; ++i) d.set("chiave", big + std::to_string(i));
  }
  usleep(150000);
  kill(pid, SIGKILL);
  // Once the child has been waited for, nothing writes to the file while it is loaded.
  waitpid(pid, nullptr, 0);
  Defaults after(path);
  auto v = after.text("chiave");
  ASSERT_TRUE(v) << "the file must stay a readable store";
  // Either the old text or a complete later one. rfind from position 0 tests the prefix only,
  // since the number after it depends on when the kill came.
  EXPECT_TRUE(*v == "vecchio" || v->rfind(std::string(200000, 'x'), 0) == 0);
}

TEST(InformazioniTest, VersionText) {
  // The build number appears in brackets only if it is present and differs from the version; a
  // missing version reads dev.
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"", "", "dev"},           {"1.2", "", "1.2"},     {"1.2", "1.2", "1.2"},
      {"1.2", "57", "1.2 (57)"}, {"", "57", "dev (57)"},
  };
  for (auto [breve, build, atteso] : cases) EXPECT_EQ(Informazioni::versione(breve, build), atteso);
  EXPECT_FALSE(Informazioni::versione().empty());
}

}  // namespace
}  // namespace zafolvi::platform
