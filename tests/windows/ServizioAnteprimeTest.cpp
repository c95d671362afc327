/*
 * Exercises the thumbnail service from outside: a request returns null until a background load
 * ends, and the tests poll `stato` through `aspetta` until it does. One test decodes real sample
 * files; the others that run the service hand it `FintaDecodifica`, whose gate holds a load open
 * so that the waiting state can be inspected. There the fake is declared before the service,
 * because the function it hands over keeps a pointer to it and must not outlive it. The last test
 * checks the row crop alone, without a service.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPainter>
#include <QThread>
#include <condition_variable>
#include <map>
#include <mutex>

#include "tests/queue/FintoMotore.h"
#include "tests/tools/TestData.h"
#include "ui/windows/ServizioAnteprime.h"

using namespace zafolvi::ui;
using zafolvi::test::aspetta;
using zafolvi::test::lascia;
using zafolvi::test::sample;
using Stato = ServizioAnteprime::Stato;

namespace {

// A decoder that paints each file a picture of the size it was told, waits
// at a gate while the test holds it, and counts its calls per file.
class FintaDecodifica {
 public:
  // Filled before the first request, since the tests write it without the lock that the decoding
  // threads hold to read it.
  std::map<std::string, QSize> misure;  // absent: the file fails
  void trattieni() {
    std::lock_guard l(m_);
    aperto_ = false;
  }
  void apri() {
    {
      std::lock_guard l(m_);
      aperto_ = true;
    }
    cv_.notify_all();
  }
  // `operator[]` adds a zero for a path not seen yet, so asking about a file that was never
  // decoded gives 0.
  int chiamate(const std::string& p) {
    std::lock_guard l(m_);
    return chiamate_[p];
  }
  std::vector<std::string> ordine() {
    std::lock_guard l(m_);
    return ordine_;
  }
  ServizioAnteprime::Decodifica funzione() {
    return [this](const std::string& p) -> std::optional<QImage> {
      std::unique_lock l(m_);
      // Counted before the gate, so a test can see that a load has begun while it is still held;
      // `cv_.wait` releases the mutex meanwhile, which lets `chiamate` and `apri` in.
      ++chiamate_[p];
      ordine_.push_back(p);
      cv_.wait(l, [&] { return aperto_; });
      auto it = misure.find(p);
      if (it == misure.end()) return std::nullopt;
      QImage img(it->second, QImage::Format_RGB32);
      img.fill(Qt::red);
      return img;
    };
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool aperto_ = true;
  std::map<std::string, int> chiamate_;
  std::vector<std::string> ordine_;
};

TEST(ServizioAnteprime, SamplesGiveThumbnailsWithinTheSizeAndBrokenFilesFailOnce) {
  ServizioAnteprime s;
  struct Caso {
    const char* file;
    bool immagine;
  };
  const Caso casi[] = {
      {"canon-eos-d30.crw", true},
      {"canon-powershot-g2.crw", true},
      {"nikon-d1.nef", true},
      {"canon-eos-kiss-x4.dng", true},
      {"canon-powershot-s40-stripped.crw", false},
      {"nikon-d70-stripped.nef", false},
      {"apple-iphone-12-pro-truncated.dng", false},
  };
  for (const auto& c : casi) s.richiedi(sample(c.file));
  ASSERT_TRUE(aspetta([&] {
    for (const auto& c : casi)
      if (s.stato(sample(c.file)) == Stato::inCaricamento) return false;
    return true;
  }));
  for (const auto& c : casi) {
    SCOPED_TRACE(c.file);
    const Miniatura* m = s.richiedi(sample(c.file));
    ASSERT_EQ(m != nullptr, c.immagine);
    EXPECT_EQ(s.stato(sample(c.file)), c.immagine ? Stato::pronta : Stato::fallita);
    if (!m) continue;
    EXPECT_LE(std::max(m->grande.width(), m->grande.height()), 400);
    EXPECT_GT(m->grande.width(), m->grande.height());
    EXPECT_EQ(m->riga.size(), QSize(80, 54));
  }
  // Asking again and again for a broken file decodes nothing more.
  for (int i = 0; i < 50; ++i) s.richiedi(sample("canon-powershot-s40-stripped.crw"));
  lascia(100);
  // Seven files, seven loads, three of them failures: neither the second round of requests nor the
  // fifty repeats may add one.
  EXPECT_EQ(s.conti().caricamenti, std::size(casi));
  EXPECT_EQ(s.conti().fallite, 3u);
}

TEST(ServizioAnteprime, OneLoadPerFileWhileItIsUnderWay) {
  FintaDecodifica d;
  d.misure = {{"a", {400, 300}}};
  d.trattieni();
  ServizioAnteprime s({}, d.funzione());
  for (int i = 0; i < 10; ++i) EXPECT_EQ(s.richiedi("a"), nullptr);
  EXPECT_EQ(s.stato("a"), Stato::inCaricamento);
  d.apri();
  ASSERT_TRUE(aspetta([&] { return s.stato("a") == Stato::pronta; }));
  EXPECT_EQ(d.chiamate("a"), 1);
  ASSERT_NE(s.richiedi("a"), nullptr);
  lascia(50);
  EXPECT_EQ(d.chiamate("a"), 1);  // a hit starts nothing
}

TEST(ServizioAnteprime, ResultsArriveOnTheGuiThreadThroughTheSignal) {
  FintaDecodifica d;
  d.misure = {{"a", {400, 300}}};
  ServizioAnteprime s({}, d.funzione());
  std::vector<QString> arrivate;
  bool sulGui = true;
  // Connected without a context object, so the lambda runs in whichever thread emits the signal;
  // that is what gives the thread check its meaning.
  QObject::connect(&s, &ServizioAnteprime::pronta, [&](const QString& p) {
    arrivate.push_back(p);
    sulGui = sulGui && QThread::currentThread() == QCoreApplication::instance()->thread();
  });
  s.richiedi("a");
  s.richiedi("b");  // fails: announced too, so a row can stop waiting
  ASSERT_TRUE(aspetta([&] { return arrivate.size() == 2; }));
  EXPECT_TRUE(sulGui);
}

TEST(ServizioAnteprime, CacheKeepsTheMostRecentlyUsedWithinEntriesAndBytes) {
  FintaDecodifica d;
  for (const char* p : {"a", "b", "c", "d", "e"}) d.misure[p] = {400, 300};
  // A 400 x 300 picture and its row copy: 480,000 + 17,280 bytes.
  const std::size_t una = 400 * 300 * 4 + 80 * 54 * 4;
  ServizioAnteprime::Limiti l;
  l.voci = 3;
  l.fili = 1;
  ServizioAnteprime s(l, d.funzione());
  auto carica = [&](const char* p) {
    s.richiedi(p);
    ASSERT_TRUE(aspetta([&] { return s.stato(p) == Stato::pronta; }));
  };
  carica("a");
  carica("b");
  carica("c");
  s.richiedi("a");  // used again: "b" is now the oldest
  carica("d");
  EXPECT_EQ(s.stato("b"), Stato::assente);
  EXPECT_EQ(s.stato("a"), Stato::pronta);
  EXPECT_EQ(s.conti().voci, 3u);
  EXPECT_EQ(s.conti().byte, 3 * una);

  ServizioAnteprime::Limiti stretti;
  // Room for two entries and one spare byte: 2 × 497,280 + 1 = 994,561. The peak is checked too,
  // so an old entry has to go before a new one is counted.
  stretti.byte = 2 * una + 1;
  ServizioAnteprime t(stretti, d.funzione());
  for (const char* p : {"a", "b", "c", "d", "e"}) {
    t.richiedi(p);
    ASSERT_TRUE(aspetta([&] { return t.stato(p) != Stato::inCaricamento; }));
  }
  EXPECT_EQ(t.conti().voci, 2u);
  EXPECT_LE(t.conti().piccoByte, 2 * una + 1);
  EXPECT_EQ(t.stato("e"), Stato::pronta);
  EXPECT_EQ(t.stato("d"), Stato::pronta);
}

TEST(ServizioAnteprime, WaitingRequestsRunNewestFirstAndTheOldestFallOut) {
  FintaDecodifica d;
  for (const char* p : {"a", "b", "c", "d", "e"}) d.misure[p] = {40, 30};
  d.trattieni();
  ServizioAnteprime::Limiti l;
  l.fili = 1;
  l.inAttesa = 2;
  ServizioAnteprime s(l, d.funzione());
  s.richiedi("a");
  // Without this wait "a" could still sit in the queue and take one of its two places.
  ASSERT_TRUE(aspetta([&] { return d.chiamate("a") == 1; }));  // "a" is decoding
  for (const char* p : {"b", "c", "d"}) s.richiedi(p);         // "b" falls out
  s.richiedi("c");                                             // wanted again: first
  EXPECT_EQ(s.stato("b"), Stato::assente);
  d.apri();
  // Waiting for "d" is enough, as it runs last: the queue holds c and d once "b" has dropped out,
  // and asking for "c" again moves it ahead of "d".
  ASSERT_TRUE(aspetta([&] { return s.stato("d") == Stato::pronta; }));
  EXPECT_EQ(d.ordine(), (std::vector<std::string>{"a", "c", "d"}));
  s.richiedi("b");  // asked again when its row shows
  ASSERT_TRUE(aspetta([&] { return s.stato("b") == Stato::pronta; }));
}

TEST(ServizioAnteprime, RowCopyFillsTheFrameFromTheCentre) {
  QImage alta(100, 400, QImage::Format_RGB32);
  alta.fill(Qt::blue);
  QPainter(&alta).fillRect(0, 150, 100, 100, Qt::green);  // the middle band
  // Filling 80 × 54 from 100 × 400 means a scale of 0.8, giving 80 × 320, of which the middle 54
  // rows remain. They come from about source rows 166 to 234, inside the green band from 150 to
  // 250, so even the corner is green.
  const QImage r = ritaglioRiga(alta);
  ASSERT_EQ(r.size(), QSize(80, 54));
  EXPECT_EQ(QColor(r.pixel(40, 27)), QColor(Qt::green));
  EXPECT_EQ(QColor(r.pixel(0, 0)), QColor(Qt::green));  // the frame shows the centre only
}

}  // namespace
