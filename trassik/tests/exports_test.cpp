// libtrassik as the print program uses it: the real shared library loaded with
// dlopen and bound by ordinal through its table; messages and the busy cursor
// through recording hooks, from which calls re-enter the library.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "globalmem.h"
#include "trassik.h"
#include "uihooks.h"

// Drives the library through its ordinal table, the way a foreign caller would, and checks return
// codes, record bytes and plan state. One loaded library serves all tests, so its 42 plan slots
// are shared state, which the fixture empties after each test. Most tests start from a small plan
// built by the fixture or from a plan file in the test data. Recording hooks run callbacks in the
// middle of a library call, which is how nested calls are provoked. Out-buffers are filled with a
// fixed byte pattern first, so a write by a refused call shows up.
extern "C" int trassik_h_c_binden(const FpOrdinal *tabelle);

namespace {

namespace fs = std::filesystem;

// One expected row of the library's ordinal table.
struct Export {
  uint16_t ordinal;
  const char *name;
};

// The order matters: the table test compares row by row at the same index, so a new export belongs
// at its place in the ascending ordinals. Numbers may have gaps, as at 303 and 320. The fixed
// array size turns a surplus row into a compile error.
const Export kExports[TRASSIK_EXPORT_COUNT] = {
    {10, "VERSION"},
    {13, "PLN_CLOSE"},
    {14, "PLN_CREATE"},
    {15, "PLN_DATEILADEN"},
    {16, "PLN_DATEISICHERN"},
    {100, "PLN_RESETCHECK"},
    {101, "PLN_GETFEHLERANZAHL"},
    {102, "PLN_GETFEHLER"},
    {103, "PLN_ERSTERFEHLERINZUG"},
    {111, "PLN_GETVERAENDERT"},
    {201, "PLN_GETREGLERINBAHNHOF"},
    {202, "PLN_ZUGHINZUFUEGEN"},
    {203, "PLN_CHECKZUG"},
    {204, "PLN_ZUEGEGETANZAHL"},
    {205, "PLN_GETZUGDATEN"},
    {206, "PLN_SETZUGDATEN"},
    {207, "PLN_GETZUGWAYPOINTS"},
    {208, "PLN_GETZUGWAYPOINT"},
    {209, "PLN_SETZUGWAYPOINT"},
    {210, "PLN_ZUGENDENSICHERSTELLEN"},
    {211, "PLN_GETZUGWAYPOINTSANZAHL"},
    {212, "PLN_GETZEITRANGE"},
    {213, "PLN_ZUGLOESCHEN"},
    {214, "PLN_VERSCHIEBZUG"},
    {301, "PLN_NODESGETANZAHL"},
    {302, "PLN_CHECKGRAPH"},
    {304, "PLN_GETGLEISDATEN"},
    {305, "PLN_GETANZAHLGLEISE"},
    {306, "PLN_GETBAHNHOFSRELPUNKT"},
    {307, "PLN_SETBAHNHOFSRELPUNKT"},
    {308, "PLN_GETNACHBARANZAHL"},
    {309, "PLN_GETNACHBARKANTE"},
    {310, "PLN_GETNACHBARKNOTEN"},
    {311, "PLN_BAHNHOFEXPORTTOMEMBLOCK"},
    {312, "PLN_BAHNHOFIMPORTFROMMEMBLOCK"},
    {313, "PLN_KANTEZWISCHENKNOTEN"},
    {314, "PLN_KNOTENDAZU"},
    {315, "PLN_KNOTENLOESCHEN"},
    {316, "PLN_KNOTENSETINFO"},
    {317, "PLN_KNOTENAPPENDGLEIS"},
    {318, "PLN_GETKANTE"},
    {319, "PLN_KANTENGETANZAHL"},
    {321, "PLN_GETBAHNHOFSDATEN"},
    {322, "PLN_SETBAHNHOFSDATEN"},
    {401, "PLN_LINIEDAZU"},
    {402, "PLN_GETLINIE"},
    {403, "PLN_LINIEUMDREHEN"},
    {404, "PLN_LINIELOESCHEN"},
    {405, "PLN_LINIEGETKNOTENANZAHL"},
    {406, "PLN_LINIEGETKNOTEN"},
};

// Every export, for declaring and binding the pointers.
#define TRASSIK_EXPORTS(X)         \
  X(VERSION)                       \
  X(PLN_CLOSE)                     \
  X(PLN_CREATE)                    \
  X(PLN_DATEILADEN)                \
  X(PLN_DATEISICHERN)              \
  X(PLN_GETVERAENDERT)             \
  X(PLN_RESETCHECK)                \
  X(PLN_GETFEHLERANZAHL)           \
  X(PLN_GETFEHLER)                 \
  X(PLN_ERSTERFEHLERINZUG)         \
  X(PLN_CHECKZUG)                  \
  X(PLN_CHECKGRAPH)                \
  X(PLN_GETREGLERINBAHNHOF)        \
  X(PLN_ZUGHINZUFUEGEN)            \
  X(PLN_ZUEGEGETANZAHL)            \
  X(PLN_GETZUGDATEN)               \
  X(PLN_SETZUGDATEN)               \
  X(PLN_GETZUGWAYPOINTS)           \
  X(PLN_GETZUGWAYPOINT)            \
  X(PLN_SETZUGWAYPOINT)            \
  X(PLN_ZUGENDENSICHERSTELLEN)     \
  X(PLN_GETZUGWAYPOINTSANZAHL)     \
  X(PLN_GETZEITRANGE)              \
  X(PLN_ZUGLOESCHEN)               \
  X(PLN_VERSCHIEBZUG)              \
  X(PLN_NODESGETANZAHL)            \
  X(PLN_KANTENGETANZAHL)           \
  X(PLN_GETKANTE)                  \
  X(PLN_GETGLEISDATEN)             \
  X(PLN_GETANZAHLGLEISE)           \
  X(PLN_GETBAHNHOFSRELPUNKT)       \
  X(PLN_SETBAHNHOFSRELPUNKT)       \
  X(PLN_GETNACHBARANZAHL)          \
  X(PLN_GETNACHBARKANTE)           \
  X(PLN_GETNACHBARKNOTEN)          \
  X(PLN_BAHNHOFEXPORTTOMEMBLOCK)   \
  X(PLN_BAHNHOFIMPORTFROMMEMBLOCK) \
  X(PLN_KANTEZWISCHENKNOTEN)       \
  X(PLN_KNOTENDAZU)                \
  X(PLN_KNOTENLOESCHEN)            \
  X(PLN_KNOTENSETINFO)             \
  X(PLN_KNOTENAPPENDGLEIS)         \
  X(PLN_GETBAHNHOFSDATEN)          \
  X(PLN_SETBAHNHOFSDATEN)          \
  X(PLN_LINIEDAZU)                 \
  X(PLN_GETLINIE)                  \
  X(PLN_LINIEUMDREHEN)             \
  X(PLN_LINIELOESCHEN)             \
  X(PLN_LINIEGETKNOTENANZAHL)      \
  X(PLN_LINIEGETKNOTEN)

// The library, loaded once per test program and bound by ordinal.
struct Trassik {
  // Stays open until the program ends, since the bound pointers point into it. Null means dlopen
  // failed, which SetUp reports.
  void *lib = nullptr;
  // Null when the library did not load or has no TRASSIK_ORDINALS symbol. The table belongs to the
  // library.
  const FpOrdinal *tabelle = nullptr;
// Declares a pointer member with the export's own name and its type from the header: PLN_CLOSE
// becomes a member PLN_CLOSE of type PPLN_CLOSE. Tests can then write t.PLN_CLOSE(h) like a normal
// call.
#define FP_BIND(name) P##name name = nullptr;
  TRASSIK_EXPORTS(FP_BIND)
#undef FP_BIND

  Trassik() {
    // RTLD_NOW makes an unresolved symbol fail here and not at some later call. RTLD_LOCAL keeps
    // the library's symbols out of the global scope, so the tests reach them through the bound
    // pointers and not by accidental linking.
    lib = dlopen(TRASSIK_LIB, RTLD_NOW | RTLD_LOCAL);
    // A constructor cannot use gtest's fatal assertions, so a failure just leaves the members null
    // for SetUp to assert on.
    if (lib == nullptr) return;
    auto tab = reinterpret_cast<FpOrdinalTableFunc>(dlsym(lib, "TRASSIK_ORDINALS"));
    if (tab == nullptr) return;
    tabelle = tab();
// Looks up by number, not by name: PLN_CLOSE is found through TRASSIK_ORD_PLN_CLOSE. An ordinal
// that is not in the table yields a null pointer.
#define FP_BIND(name) name = reinterpret_cast<P##name>(FpFindOrdinal(tabelle, TRASSIK_ORD_##name));
    TRASSIK_EXPORTS(FP_BIND)
#undef FP_BIND
  }
};

// The local static is built at the first call and then shared, so plans left open by one test
// would still occupy their slots in the next.
Trassik &T() {
  static Trassik t;
  return t;
}

std::string Daten(const char *name) { return std::string(FAHRPLAN_TEST_DATA) + "/" + name; }

// Hooks that record and run a callback inside every message box and busy cursor.
class Rueckrufe : public fpui::TUiHooks {
 public:
  // Registers the object for the whole process. The destructor installs nullptr and does not
  // restore an earlier hook, so two of these objects must not be alive at the same time.
  Rueckrufe() { fpui::InstallUiHooks(this); }
  ~Rueckrufe() override { fpui::InstallUiHooks(nullptr); }
  // Records the message before running the callback, so the callback can already look at it. The
  // library is still inside its own call at this point, which makes any call from the callback a
  // nested one. The answer is the box's own default, so no test waits for a user.
  fpui::Antwort MessageBox(const fpui::Meldung &m) override {
    Meldungen.push_back(m);
    if (beiMeldung) beiMeldung();
    return m.vorgabe;
  }
  // Copies the name, because a string_view need not outlive the call. The depth is raised before
  // the callback runs, so a callback inside the outermost cursor sees 1 and one inside a nested
  // cursor sees 2.
  void BusyBegin(std::string_view name) override {
    Cursor.emplace_back(name);
    ++tiefe;
    if (beiBusy) beiBusy();
  }
  void BusyEnd() override { --tiefe; }

  // Both are optional; an empty function is skipped. They run synchronously, in the middle of the
  // library call that raised the box or the cursor.
  std::function<void()> beiMeldung, beiBusy;
  std::vector<fpui::Meldung> Meldungen;
  std::vector<std::string> Cursor;
  // Number of busy cursors begun and not yet ended. It must be back at 0 after a call returns,
  // also when that call failed.
  int tiefe = 0;
};

// Gives each test a loaded library, an empty set of plan slots and a scratch folder.
class TrassikExports : public ::testing::Test {
 protected:
  void SetUp() override {
    // dlerror gives the loader's reason, such as a missing file or an unresolved symbol.
    ASSERT_NE(T().lib, nullptr) << dlerror();
    ASSERT_NE(T().tabelle, nullptr);
    // The process id keeps test programs that run side by side out of each other's files.
    tmp = fs::temp_directory_path() / ("trassik_exports_" + std::to_string(getpid()));
    fs::create_directories(tmp);
  }
  void TearDown() override {
    // Closes all 42 possible handles without tracking which are open; a closed one just answers
    // InvalidHandle. Without this, tests that rely on the lowest free slot, or on all 42 being
    // free, would depend on the tests run before them.
    for (hPLN h = 1; h <= 42; ++h) T().PLN_CLOSE(h);
    fs::remove_all(tmp);
  }

  // A plan of the chain 1-2-3 (stations added to their predecessor), two
  // tracks at station 1 and one at the others, a red line 1..3 and two trains.
  hPLN Kette() {
    Trassik &t = T();
    const hPLN h = static_cast<hPLN>(t.PLN_CREATE());
    const RRelPunkt p[3] = {{0.1f, 0.5f}, {0.5f, 0.5f}, {0.9f, 0.5f}};
    // The last argument is the predecessor, 0 for the first station, and the result is the new
    // station's number counted from 1. The order of these three calls therefore fixes the numbers
    // used below.
    EXPECT_EQ(t.PLN_KNOTENDAZU(h, &p[0], 0), 1);
    EXPECT_EQ(t.PLN_KNOTENDAZU(h, &p[1], 1), 2);
    EXPECT_EQ(t.PLN_KNOTENDAZU(h, &p[2], 2), 3);
    EXPECT_EQ(t.PLN_KNOTENAPPENDGLEIS(h, 1, "Gleis 1", 120), 0);
    EXPECT_EQ(t.PLN_KNOTENAPPENDGLEIS(h, 1, "Gleis 2", 0), 0);
    EXPECT_EQ(t.PLN_KNOTENAPPENDGLEIS(h, 2, "1", 140), 0);
    EXPECT_EQ(t.PLN_KNOTENAPPENDGLEIS(h, 3, "1", 90), 0);
    // The last argument is the line's colour, which is also the slot it is later read from: this
    // line is slot 0, and the result 1 means it was added.
    EXPECT_EQ(t.PLN_LINIEDAZU(h, 1, 3, "Hauptlinie", 0), 1);
    const RWaypoint a[2] = {{{1, 1}, 480, 480}, {{2, 1}, 495, 495}};
    // Train 2 runs the chain backwards and ends on track 2 of station 1. Its middle stop has
    // different arrival and departure times (510 and 512), so a test can tell the two fields
    // apart.
    const RWaypoint b[3] = {{{3, 1}, 500, 500}, {{2, 1}, 510, 512}, {{1, 2}, 520, 520}};
    RZugDaten da{1, "RE 1"}, db{0, "Lz 2"};
    // Adding a train answers 0 for success, not a number. Trains are numbered by the order they
    // were added, so these two become 1 and 2.
    EXPECT_EQ(t.PLN_ZUGHINZUFUEGEN(h, a, 2, &da), 0);
    EXPECT_EQ(t.PLN_ZUGHINZUFUEGEN(h, b, 3, &db), 0);
    return h;
  }

  fs::path tmp;
};

TEST_F(TrassikExports, OrdinalTableNamesEveryExportOnce) {
  int n = 0;
  // Ordinal 0 ends the table.
  for (const FpOrdinal *e = T().tabelle; e->ordinal != 0; ++e) {
    // Stops before kExports is read past its end, should the table be longer than expected or lack
    // its end mark.
    ASSERT_LT(n, TRASSIK_EXPORT_COUNT);
    EXPECT_EQ(e->ordinal, kExports[n].ordinal);
    EXPECT_STREQ(e->name, kExports[n].name);
    // The table's pointer and the symbol of the same name must be one function, so callers that
    // bind by number and by name get the same code.
    EXPECT_EQ(reinterpret_cast<void *>(e->function), dlsym(T().lib, kExports[n].name)) << e->name;
    ++n;
  }
  EXPECT_EQ(n, TRASSIK_EXPORT_COUNT);
  // 406 is the highest ordinal, so 407 is the first number past the table.
  EXPECT_EQ(FpFindOrdinal(T().tabelle, 407), nullptr);
  EXPECT_STREQ(T().VERSION(), "DebugVersion");
  // Compares the two pointers, not the text: repeated calls must return the same address.
  EXPECT_EQ(T().VERSION(), T().VERSION());
  // The print program's fourteen imports bind from C, too.
  EXPECT_EQ(trassik_h_c_binden(T().tabelle), 0);
}

TEST_F(TrassikExports, HandlesTakeTheLowestFreeSlotUpTo42) {
  Trassik &t = T();
  // Counts on all slots being free at the start, which the TearDown of the preceding test
  // provides.
  for (int i = 1; i <= 42; ++i) ASSERT_EQ(t.PLN_CREATE(), i);
  // The two ways to open a plan report a full table differently: PLN_CREATE answers 0,
  // PLN_DATEILADEN a negative code.
  EXPECT_EQ(t.PLN_CREATE(), 0);
  EXPECT_EQ(t.PLN_DATEILADEN(Daten("sauber.pln").c_str()), TRASSIK_OutOfResources);
  // Slot 30 is freed before slot 7, yet 7 is handed out first: the lowest number wins, not the one
  // that has been free longest. The load then takes 30, so creating and loading draw from the same
  // slots.
  EXPECT_EQ(t.PLN_CLOSE(30), 0);
  EXPECT_EQ(t.PLN_CLOSE(7), 0);
  EXPECT_EQ(t.PLN_CREATE(), 7);
  EXPECT_EQ(t.PLN_DATEILADEN(Daten("sauber.pln").c_str()), 30);
  // Covers both sides of the range 1 to 42 and the largest 16-bit value.
  for (hPLN bad : {hPLN(0), hPLN(43), hPLN(65535)}) EXPECT_EQ(t.PLN_CLOSE(bad), TRASSIK_InvalidHandle);
  EXPECT_EQ(t.PLN_CLOSE(5), 0);
  // A second close must be refused and must not count as a success.
  EXPECT_EQ(t.PLN_CLOSE(5), TRASSIK_InvalidHandle);
}

// One call of every export that takes a handle, with out-records in a buffer
// that the test watches.
struct HandleAufruf {
  const char *name;
  // Takes the handle under test and the out-buffer; calls without an out-record ignore the buffer.
  std::function<TtrassikResult(hPLN, unsigned char *)> f;
};

// Builds the call list shared by the closed-handle test and the nested-call test. The handle must
// be judged before the arguments: PLN_GETFEHLER asks for finding 1 of a plan that has none, which
// by itself would answer InvalidParameter, but both tests expect the handle's code. A new export
// that takes a handle needs an entry here, or the count check in the closed-handle test fails.
std::vector<HandleAufruf> AlleHandleAufrufe(const std::string &datei) {
  Trassik &t = T();
  // Static, so the lambdas can use these records without capturing them and the addresses they
  // pass stay valid after this function has returned. The file name is captured by value for the
  // same reason.
  static const RWaypoint wp{{1, 1}, 480, 480};
  static const RZugDaten zd{1, "X"};
  static const RRelPunkt rp{0.5f, 0.5f};
  static const RBahnhofsDaten bd{};
  return {
      {"PLN_CLOSE", [&t](hPLN h, unsigned char *) { return t.PLN_CLOSE(h); }},
      {"PLN_DATEISICHERN", [&t, datei](hPLN h, unsigned char *) { return t.PLN_DATEISICHERN(h, datei.c_str()); }},
      {"PLN_GETVERAENDERT", [&t](hPLN h, unsigned char *) { return t.PLN_GETVERAENDERT(h); }},
      {"PLN_RESETCHECK", [&t](hPLN h, unsigned char *) { return t.PLN_RESETCHECK(h); }},
      {"PLN_GETFEHLERANZAHL", [&t](hPLN h, unsigned char *) { return t.PLN_GETFEHLERANZAHL(h); }},
      {"PLN_GETFEHLER",
       [&t](hPLN h, unsigned char *o) { return t.PLN_GETFEHLER(h, 1, reinterpret_cast<RDatenFehler *>(o)); }},
      {"PLN_ERSTERFEHLERINZUG",
       [&t](hPLN h, unsigned char *o) { return t.PLN_ERSTERFEHLERINZUG(h, 1, reinterpret_cast<RDatenFehler *>(o)); }},
      {"PLN_CHECKZUG", [&t](hPLN h, unsigned char *) { return t.PLN_CHECKZUG(h, 1, 2); }},
      {"PLN_CHECKGRAPH", [&t](hPLN h, unsigned char *) { return t.PLN_CHECKGRAPH(h); }},
      {"PLN_GETREGLERINBAHNHOF",
       [&t](hPLN h, unsigned char *o) { return t.PLN_GETREGLERINBAHNHOF(h, 1, reinterpret_cast<uint16_t *>(o)); }},
      {"PLN_ZUGHINZUFUEGEN", [&t](hPLN h, unsigned char *) { return t.PLN_ZUGHINZUFUEGEN(h, &wp, 1, &zd); }},
      {"PLN_ZUEGEGETANZAHL", [&t](hPLN h, unsigned char *) { return t.PLN_ZUEGEGETANZAHL(h); }},
      {"PLN_GETZUGDATEN",
       [&t](hPLN h, unsigned char *o) { return t.PLN_GETZUGDATEN(h, 1, reinterpret_cast<RZugDaten *>(o)); }},
      {"PLN_SETZUGDATEN", [&t](hPLN h, unsigned char *) { return t.PLN_SETZUGDATEN(h, 1, &zd); }},
      {"PLN_GETZUGWAYPOINTS",
       [&t](hPLN h, unsigned char *o) { return t.PLN_GETZUGWAYPOINTS(h, 1, reinterpret_cast<RWaypoint *>(o), 8); }},
      {"PLN_GETZUGWAYPOINT",
       [&t](hPLN h, unsigned char *o) { return t.PLN_GETZUGWAYPOINT(h, 1, 1, reinterpret_cast<RWaypoint *>(o)); }},
      {"PLN_SETZUGWAYPOINT", [&t](hPLN h, unsigned char *) { return t.PLN_SETZUGWAYPOINT(h, 1, 1, &wp); }},
      {"PLN_ZUGENDENSICHERSTELLEN", [&t](hPLN h, unsigned char *) { return t.PLN_ZUGENDENSICHERSTELLEN(h, 1); }},
      {"PLN_GETZUGWAYPOINTSANZAHL", [&t](hPLN h, unsigned char *) { return t.PLN_GETZUGWAYPOINTSANZAHL(h, 1); }},
      {"PLN_GETZEITRANGE",
       [&t](hPLN h, unsigned char *o) {
         // Places the two 16-bit results side by side in the watched buffer, so a stray write to
         // either one is seen.
         return t.PLN_GETZEITRANGE(h, 1, reinterpret_cast<int16_t *>(o), reinterpret_cast<int16_t *>(o + 2));
       }},
      {"PLN_ZUGLOESCHEN", [&t](hPLN h, unsigned char *) { return t.PLN_ZUGLOESCHEN(h, 1); }},
      {"PLN_VERSCHIEBZUG", [&t](hPLN h, unsigned char *) { return t.PLN_VERSCHIEBZUG(h, 1, 5); }},
      {"PLN_NODESGETANZAHL", [&t](hPLN h, unsigned char *) { return t.PLN_NODESGETANZAHL(h); }},
      {"PLN_KANTENGETANZAHL", [&t](hPLN h, unsigned char *) { return t.PLN_KANTENGETANZAHL(h); }},
      {"PLN_GETKANTE", [&t](hPLN h, unsigned char *o) { return t.PLN_GETKANTE(h, 1, reinterpret_cast<REdge *>(o)); }},
      {"PLN_GETGLEISDATEN",
       [&t](hPLN h, unsigned char *o) { return t.PLN_GETGLEISDATEN(h, 1, 1, reinterpret_cast<RGleisDaten *>(o)); }},
      {"PLN_GETANZAHLGLEISE", [&t](hPLN h, unsigned char *) { return t.PLN_GETANZAHLGLEISE(h, 1); }},
      {"PLN_GETBAHNHOFSRELPUNKT",
       [&t](hPLN h, unsigned char *o) { return t.PLN_GETBAHNHOFSRELPUNKT(h, 1, reinterpret_cast<RRelPunkt *>(o)); }},
      {"PLN_SETBAHNHOFSRELPUNKT", [&t](hPLN h, unsigned char *) { return t.PLN_SETBAHNHOFSRELPUNKT(h, 1, &rp); }},
      {"PLN_GETNACHBARANZAHL", [&t](hPLN h, unsigned char *) { return t.PLN_GETNACHBARANZAHL(h, 1); }},
      {"PLN_GETNACHBARKANTE",
       [&t](hPLN h, unsigned char *o) { return t.PLN_GETNACHBARKANTE(h, 1, 1, reinterpret_cast<REdge *>(o)); }},
      {"PLN_GETNACHBARKNOTEN", [&t](hPLN h, unsigned char *) { return t.PLN_GETNACHBARKNOTEN(h, 1, 1); }},
      {"PLN_BAHNHOFEXPORTTOMEMBLOCK",
       [&t](hPLN h, unsigned char *o) { return t.PLN_BAHNHOFEXPORTTOMEMBLOCK(h, 1, reinterpret_cast<uint16_t *>(o)); }},
      {"PLN_BAHNHOFIMPORTFROMMEMBLOCK",
       [&t](hPLN h, unsigned char *) { return t.PLN_BAHNHOFIMPORTFROMMEMBLOCK(h, 1, 1); }},
      {"PLN_KANTEZWISCHENKNOTEN", [&t](hPLN h, unsigned char *) { return t.PLN_KANTEZWISCHENKNOTEN(h, 1, 2); }},
      {"PLN_KNOTENDAZU", [&t](hPLN h, unsigned char *) { return t.PLN_KNOTENDAZU(h, &rp, 1); }},
      {"PLN_KNOTENLOESCHEN", [&t](hPLN h, unsigned char *) { return t.PLN_KNOTENLOESCHEN(h, 3); }},
      {"PLN_KNOTENSETINFO", [&t](hPLN h, unsigned char *) { return t.PLN_KNOTENSETINFO(h, 1, "Info"); }},
      {"PLN_KNOTENAPPENDGLEIS", [&t](hPLN h, unsigned char *) { return t.PLN_KNOTENAPPENDGLEIS(h, 1, "3", 50); }},
      {"PLN_GETBAHNHOFSDATEN",
       [&t](hPLN h, unsigned char *o) { return t.PLN_GETBAHNHOFSDATEN(h, 1, reinterpret_cast<RBahnhofsDaten *>(o)); }},
      {"PLN_SETBAHNHOFSDATEN", [&t](hPLN h, unsigned char *) { return t.PLN_SETBAHNHOFSDATEN(h, 1, &bd); }},
      {"PLN_LINIEDAZU", [&t](hPLN h, unsigned char *) { return t.PLN_LINIEDAZU(h, 1, 2, "Neu", 1); }},
      {"PLN_GETLINIE", [&t](hPLN h, unsigned char *o) { return t.PLN_GETLINIE(h, 0, reinterpret_cast<RLinie *>(o)); }},
      {"PLN_LINIEUMDREHEN", [&t](hPLN h, unsigned char *) { return t.PLN_LINIEUMDREHEN(h, 0); }},
      {"PLN_LINIELOESCHEN", [&t](hPLN h, unsigned char *) { return t.PLN_LINIELOESCHEN(h, 0); }},
      {"PLN_LINIEGETKNOTENANZAHL", [&t](hPLN h, unsigned char *) { return t.PLN_LINIEGETKNOTENANZAHL(h, 0); }},
      {"PLN_LINIEGETKNOTEN", [&t](hPLN h, unsigned char *) { return t.PLN_LINIEGETKNOTEN(h, 0, 1); }},
  };
}

using Puffer = std::array<unsigned char, 8 * 8 + 16>;

// A pattern that is neither zero nor a plausible default, so a record that was merely cleared also
// differs from it.
Puffer Muster() {
  Puffer p;
  p.fill(0xA5);
  return p;
}

TEST_F(TrassikExports, EveryHandleCallRefusesANonOpenHandleWithoutTouchingItsRecords) {
  const auto aufrufe = AlleHandleAufrufe((tmp / "x.pln").string());
  // Ties the list to the library's export count, so an export added without an entry here is
  // noticed.
  ASSERT_EQ(aufrufe.size() + 3, size_t(TRASSIK_EXPORT_COUNT));  // all but VERSION, CREATE, DATEILADEN
  // Opened and closed at once to get a number that lies within 1 to 42 but has no plan behind it.
  // The other two handles tried, 0 and 43, lie outside the range.
  const hPLN geschlossen = static_cast<hPLN>(T().PLN_CREATE());
  T().PLN_CLOSE(geschlossen);
  for (const auto &a : aufrufe) {
    for (hPLN h : {hPLN(0), geschlossen, hPLN(43)}) {
      SCOPED_TRACE(std::string(a.name) + " h=" + std::to_string(h));
      Puffer p = Muster();
      EXPECT_EQ(a.f(h, p.data()), TRASSIK_InvalidHandle);
      EXPECT_EQ(p, Muster());
    }
  }
  // A refused save must not have created its file either.
  EXPECT_FALSE(fs::exists(tmp / "x.pln"));
}

// A nested call on a plan while a save of that plan shows its busy cursor is
// refused with -4 and changes nothing; calls on another plan go through.
TEST_F(TrassikExports, NestedCallOnTheSamePlanIsRefused) {
  const hPLN h = Kette();
  // Shows later that the refusal concerns the plan being saved and not the whole library.
  const hPLN anderer = Kette();
  // The nested save writes to its own file name, so one that slipped through would leave a file
  // behind as evidence.
  const auto aufrufe = AlleHandleAufrufe((tmp / "innen.pln").string());
  Rueckrufe hooks;
  int geprueft = 0;
  hooks.beiBusy = [&] {
    // Reacts to the outermost cursor alone. A nested save that was wrongly let through would raise
    // a cursor of its own and start this callback again, without end.
    if (hooks.tiefe != 1) return;
    for (const auto &a : aufrufe) {
      SCOPED_TRACE(a.name);
      Puffer p = Muster();
      EXPECT_EQ(a.f(h, p.data()), TRASSIK_ReentrantCall);
      EXPECT_EQ(p, Muster());
      ++geprueft;
    }
    EXPECT_EQ(T().PLN_ZUEGEGETANZAHL(anderer), 2);
  };
  const std::string datei = (tmp / "kette.pln").string();
  EXPECT_EQ(T().PLN_DATEISICHERN(h, datei.c_str()), 1);
  // Proves that the callback ran, and ran just once; otherwise the expectations inside it might
  // never have been checked.
  EXPECT_EQ(geprueft, static_cast<int>(aufrufe.size()));
  // A single entry means that none of the refused calls got as far as showing a cursor.
  EXPECT_EQ(hooks.Cursor, std::vector<std::string>{"Diskette"});
  EXPECT_EQ(hooks.tiefe, 0);
  EXPECT_FALSE(fs::exists(tmp / "innen.pln"));
  // The plan is whole and free again.
  EXPECT_EQ(T().PLN_ZUEGEGETANZAHL(h), 2);
  EXPECT_EQ(T().PLN_NODESGETANZAHL(h), 3);
  // The outer save cleared the change flag, and none of the refused setters has set it again.
  EXPECT_EQ(T().PLN_GETVERAENDERT(h), 0);
}

// While a load shows its error box, the half-read plan cannot be reached; the
// failed load then frees its slot.
TEST_F(TrassikExports, FailedLoadGuardsItsPlanAndLeavesNoPlanBehind) {
  Trassik &t = T();
  const hPLN offen = static_cast<hPLN>(t.PLN_CREATE());
  Rueckrufe hooks;
  // Predicts the handle the load will get: offen took the lowest free slot, and the one after it
  // is free as well.
  const hPLN ladend = offen + 1;
  hooks.beiMeldung = [&] {
    EXPECT_EQ(t.PLN_NODESGETANZAHL(ladend), TRASSIK_ReentrantCall);
    EXPECT_EQ(t.PLN_CLOSE(ladend), TRASSIK_ReentrantCall);
    // The other open plan answers normally; it has no stations, so 0 is its true count and not a
    // refusal.
    EXPECT_EQ(t.PLN_NODESGETANZAHL(offen), 0);
    EXPECT_EQ(t.PLN_CREATE(), ladend + 1);  // the loading plan holds its slot
    t.PLN_CLOSE(ladend + 1);
  };
  // A load that fails on the file's content answers 0 after showing its message, unlike the
  // negative codes for bad arguments or full slots.
  EXPECT_EQ(t.PLN_DATEILADEN(Daten("unbekannt.pln").c_str()), 0);
  // Fatal on purpose, because the next line reads the first message.
  ASSERT_EQ(hooks.Meldungen.size(), 1u);
  EXPECT_EQ(hooks.Meldungen[0].Titel, "Fehler beim Laden");
  EXPECT_EQ(hooks.tiefe, 0);
  // The code has changed from ReentrantCall to InvalidHandle: the slot is no longer busy but
  // simply not open. The create that follows gets the same number back.
  EXPECT_EQ(t.PLN_GETVERAENDERT(ladend), TRASSIK_InvalidHandle);
  EXPECT_EQ(t.PLN_CREATE(), ladend);
}

TEST_F(TrassikExports, LoadSaveAndTheChangeFlag) {
  Trassik &t = T();
  // Kept as the signed result so that 0 and the negative codes can be told from a handle before it
  // is used as one.
  const TtrassikResult h = t.PLN_DATEILADEN(Daten("befunde.pln").c_str());
  ASSERT_GT(h, 0);
  EXPECT_EQ(t.PLN_GETVERAENDERT(h), 0);
  EXPECT_EQ(t.PLN_NODESGETANZAHL(h), 3);
  EXPECT_EQ(t.PLN_KANTENGETANZAHL(h), 2);
  EXPECT_EQ(t.PLN_ZUEGEGETANZAHL(h), 4);
  const RWaypoint wp[2] = {{{1, 1}, 800, 800}, {{2, 1}, 810, 810}};
  const RZugDaten zd{2, "Neu"};
  EXPECT_EQ(t.PLN_ZUGHINZUFUEGEN(h, wp, 2, &zd), 0);
  EXPECT_EQ(t.PLN_GETVERAENDERT(h), 1);

  const std::string datei = (tmp / "gesichert.pln").string();
  EXPECT_EQ(t.PLN_DATEISICHERN(h, datei.c_str()), 1);
  EXPECT_EQ(t.PLN_GETVERAENDERT(h), 0);
  const TtrassikResult h2 = t.PLN_DATEILADEN(datei.c_str());
  ASSERT_GT(h2, 0);
  EXPECT_NE(h2, h);
  // Four trains from the file and the one added above. The new train is the last, so it is read
  // back as number 5.
  EXPECT_EQ(t.PLN_ZUEGEGETANZAHL(h2), 5);
  RZugDaten gelesen;
  EXPECT_EQ(t.PLN_GETZUGDATEN(h2, 5, &gelesen), 0);
  EXPECT_EQ(gelesen.Regler, 2);
  EXPECT_STREQ(gelesen.name, "Neu");

  // A save into a folder fails and reports 0; the plan stays changed.
  EXPECT_EQ(t.PLN_SETZUGDATEN(h, 1, &zd), 0);
  // The target is the scratch folder itself, which cannot be opened as a file for writing.
  EXPECT_EQ(t.PLN_DATEISICHERN(h, tmp.string().c_str()), 0);
  EXPECT_EQ(t.PLN_GETVERAENDERT(h), 1);
  // Names cross as the system's own bytes (UTF-8), also where Windows-1252 has no character.
  const std::string fremd = (tmp / "Łódź 日本.pln").string();
  EXPECT_EQ(t.PLN_DATEISICHERN(h, fremd.c_str()), 1);
  EXPECT_TRUE(fs::exists(fremd));
  const TtrassikResult h3 = t.PLN_DATEILADEN(fremd.c_str());
  EXPECT_GT(h3, 0);
  // Still five: PLN_SETZUGDATEN replaced the data of train 1 and added nothing.
  EXPECT_EQ(t.PLN_ZUEGEGETANZAHL(static_cast<hPLN>(h3)), 5);
  // No file name at all.
  EXPECT_EQ(t.PLN_DATEILADEN(nullptr), TRASSIK_InvalidParameter);
  EXPECT_EQ(t.PLN_DATEISICHERN(h, nullptr), TRASSIK_InvalidParameter);
}

TEST_F(TrassikExports, RecordsCrossAsPackedLittleEndianBytes) {
  Trassik &t = T();
  const hPLN h = Kette();
  // Raw bytes and fixed offsets check the layout itself. Reading through the struct would hide a
  // change of packing, because library and test would shift together.
  unsigned char b[73];
  std::memset(b, 0xA5, sizeof b);
  ASSERT_EQ(t.PLN_GETBAHNHOFSDATEN(h, 1, reinterpret_cast<RBahnhofsDaten *>(b)), 0);
  EXPECT_EQ(b[69] | b[70] << 8, 2);                      // Strecken
  // Colour n is bit n: 2 + 4 + 8 + 16 + 32 = 62. Bit 0 is missing because slot 0 already holds the
  // line of the test plan.
  EXPECT_EQ(b[71] | b[72] << 8, 62);                     // ReglerFarben: colours 1..5
  for (int i = 0; i < 69; ++i) EXPECT_EQ(b[i], 0) << i;  // empty texts, zero-filled

  // One byte more than the record, as a guard against a write that is too long.
  unsigned char g[32 + 1];
  std::memset(g, 0xA5, sizeof g);
  ASSERT_EQ(t.PLN_GETGLEISDATEN(h, 1, 1, reinterpret_cast<RGleisDaten *>(g)), 0);
  EXPECT_EQ(g[0] | g[1] << 8, 120);
  EXPECT_STREQ(reinterpret_cast<char *>(g + 2), "Gleis 1");
  EXPECT_EQ(g[32], 0xA5);  // exactly the record's size is written

  unsigned char l[86];
  ASSERT_EQ(t.PLN_GETLINIE(h, 0, reinterpret_cast<RLinie *>(l)), 1);
  EXPECT_STREQ(reinterpret_cast<char *>(l), "Hauptlinie");
  EXPECT_EQ(l[81], 0);
  // The two ends of the line as passed when it was added, stations 1 and 3, follow the 82 bytes of
  // text.
  EXPECT_EQ(l[82] | l[83] << 8, 1);
  EXPECT_EQ(l[84] | l[85] << 8, 3);

  RWaypoint w[4];
  std::memset(w, 0xA5, sizeof w);
  // Train 2 has three waypoints. With room for two, the call answers 0 and writes nothing, not
  // even the part that would fit.
  EXPECT_EQ(t.PLN_GETZUGWAYPOINTS(h, 2, w, 2), 0);  // too small: untouched
  EXPECT_EQ(reinterpret_cast<unsigned char *>(w)[0], 0xA5);
  EXPECT_EQ(t.PLN_GETZUGWAYPOINTS(h, 2, w, 3), 1);  // max equal to the count
  EXPECT_EQ(w[2].Ort.Knoten, 1);
  EXPECT_EQ(w[2].Ort.Gleis, 2);
  EXPECT_EQ(w[1].anZeit, 510);
  EXPECT_EQ(w[1].abZeit, 512);
  // The fourth entry was not offered to the call and must keep its pattern.
  EXPECT_EQ(reinterpret_cast<unsigned char *>(w + 3)[0], 0xA5);

  REdge e;
  ASSERT_EQ(t.PLN_GETNACHBARKANTE(h, 1, 1, &e), 0);
  // The edge keeps its own direction, the added station first and its predecessor second, although
  // it was asked for from station 1.
  EXPECT_EQ(e.n1, 2);
  EXPECT_EQ(e.n2, 1);
  // The line in slot 0 runs over this edge and marks entry 0; no line has colour 1, so entry 1
  // stays 0.
  EXPECT_EQ(e.Faerbung[0], 1);
  EXPECT_EQ(e.Faerbung[1], 0);
  EXPECT_EQ(t.PLN_GETNACHBARKNOTEN(h, 1, 1), 2);
}

// Bad numbers answer -2 and leave the out-records alone.
TEST_F(TrassikExports, InvalidArgumentsAnswerInvalidParameter) {
  Trassik &t = T();
  const hPLN h = Kette();
  // Positions are fractions of the drawing area, so an x of 1.5 lies outside.
  const RRelPunkt aussen{1.5f, 0.5f};
  const RWaypoint wp{{1, 1}, 480, 480};
  const RZugDaten farbe16{16, "X"}, gut{1, "X"};
  struct Fall {
    const char *was;
    std::function<TtrassikResult(unsigned char *)> f;
  };
  // The numbers follow from the test plan: two trains, three stations, two edges, one track at
  // station 2 and a single line in slot 0. Most cases sit just past such a limit, such as train 3,
  // station 4 or edge 3, or at 0, since counting starts at 1. Change the plan and these cases must
  // change with it.
  const Fall faelle[] = {
      {"GETFEHLER 1 of none",
       [&](unsigned char *o) { return t.PLN_GETFEHLER(h, 1, reinterpret_cast<RDatenFehler *>(o)); }},
      {"ERSTERFEHLERINZUG 0",
       [&](unsigned char *o) { return t.PLN_ERSTERFEHLERINZUG(h, 0, reinterpret_cast<RDatenFehler *>(o)); }},
      {"ERSTERFEHLERINZUG 3",
       [&](unsigned char *o) { return t.PLN_ERSTERFEHLERINZUG(h, 3, reinterpret_cast<RDatenFehler *>(o)); }},
      {"CHECKZUG 0", [&](unsigned char *) { return t.PLN_CHECKZUG(h, 0, 1); }},
      {"CHECKZUG 3", [&](unsigned char *) { return t.PLN_CHECKZUG(h, 3, 1); }},
      {"GETREGLERINBAHNHOF 4",
       [&](unsigned char *o) { return t.PLN_GETREGLERINBAHNHOF(h, 4, reinterpret_cast<uint16_t *>(o)); }},
      {"ZUGHINZUFUEGEN colour 16", [&](unsigned char *) { return t.PLN_ZUGHINZUFUEGEN(h, &wp, 1, &farbe16); }},
      {"GETZUGDATEN 0", [&](unsigned char *o) { return t.PLN_GETZUGDATEN(h, 0, reinterpret_cast<RZugDaten *>(o)); }},
      {"GETZUGWAYPOINT 1,3",
       [&](unsigned char *o) { return t.PLN_GETZUGWAYPOINT(h, 1, 3, reinterpret_cast<RWaypoint *>(o)); }},
      {"GETZUGWAYPOINT 1,0",
       [&](unsigned char *o) { return t.PLN_GETZUGWAYPOINT(h, 1, 0, reinterpret_cast<RWaypoint *>(o)); }},
      {"GETZEITRANGE 3",
       [&](unsigned char *o) {
         return t.PLN_GETZEITRANGE(h, 3, reinterpret_cast<int16_t *>(o), reinterpret_cast<int16_t *>(o + 2));
       }},
      {"VERSCHIEBZUG 9", [&](unsigned char *) { return t.PLN_VERSCHIEBZUG(h, 9, 1); }},
      {"GETKANTE 3", [&](unsigned char *o) { return t.PLN_GETKANTE(h, 3, reinterpret_cast<REdge *>(o)); }},
      {"GETGLEISDATEN 2,2",
       [&](unsigned char *o) { return t.PLN_GETGLEISDATEN(h, 2, 2, reinterpret_cast<RGleisDaten *>(o)); }},
      {"GETGLEISDATEN 0,1",
       [&](unsigned char *o) { return t.PLN_GETGLEISDATEN(h, 0, 1, reinterpret_cast<RGleisDaten *>(o)); }},
      {"SETBAHNHOFSRELPUNKT x 1.5", [&](unsigned char *) { return t.PLN_SETBAHNHOFSRELPUNKT(h, 1, &aussen); }},
      {"GETNACHBARKANTE 2,3",
       [&](unsigned char *o) { return t.PLN_GETNACHBARKANTE(h, 2, 3, reinterpret_cast<REdge *>(o)); }},
      {"GETNACHBARKNOTEN 1,0", [&](unsigned char *) { return t.PLN_GETNACHBARKNOTEN(h, 1, 0); }},
      {"KNOTENDAZU x 1.5", [&](unsigned char *) { return t.PLN_KNOTENDAZU(h, &aussen, 1); }},
      {"KNOTENSETINFO 4", [&](unsigned char *) { return t.PLN_KNOTENSETINFO(h, 4, "x"); }},
      {"GETBAHNHOFSDATEN 4",
       [&](unsigned char *o) { return t.PLN_GETBAHNHOFSDATEN(h, 4, reinterpret_cast<RBahnhofsDaten *>(o)); }},
      {"LINIEDAZU colour 6", [&](unsigned char *) { return t.PLN_LINIEDAZU(h, 1, 2, "x", 6); }},
      {"GETLINIE colour 6", [&](unsigned char *o) { return t.PLN_GETLINIE(h, 6, reinterpret_cast<RLinie *>(o)); }},
      {"LINIEUMDREHEN empty slot", [&](unsigned char *) { return t.PLN_LINIEUMDREHEN(h, 1); }},
      {"LINIEGETKNOTEN 0,4", [&](unsigned char *) { return t.PLN_LINIEGETKNOTEN(h, 0, 4); }},
      {"GETBAHNHOFSDATEN NULL", [&](unsigned char *) { return t.PLN_GETBAHNHOFSDATEN(h, 1, nullptr); }},
      {"GETZUGWAYPOINTS NULL", [&](unsigned char *) { return t.PLN_GETZUGWAYPOINTS(h, 1, nullptr, 8); }},
      {"ZUGHINZUFUEGEN no waypoints", [&](unsigned char *) { return t.PLN_ZUGHINZUFUEGEN(h, nullptr, 2, &gut); }},
  };
  for (const Fall &f : faelle) {
    SCOPED_TRACE(f.was);
    // A fresh pattern for each case, so a write is charged to the call that made it.
    Puffer p = Muster();
    EXPECT_EQ(f.f(p.data()), TRASSIK_InvalidParameter);
    EXPECT_EQ(p, Muster());
  }
  // Nothing was added by the refused calls.
  EXPECT_EQ(t.PLN_ZUEGEGETANZAHL(h), 2);
  EXPECT_EQ(t.PLN_NODESGETANZAHL(h), 3);
  // The refused check calls must not have recorded findings either.
  EXPECT_EQ(t.PLN_GETFEHLERANZAHL(h), 0);
  // An empty line slot is no error and leaves the record alone.
  Puffer p = Muster();
  // Colour 5 is valid but unused, so the answer is 0; colour 6 above is out of range and is
  // refused.
  EXPECT_EQ(t.PLN_GETLINIE(h, 5, reinterpret_cast<RLinie *>(p.data())), 0);
  EXPECT_EQ(p, Muster());
}

TEST_F(TrassikExports, ChecksAndFindingsThroughTheInterface) {
  Trassik &t = T();
  const TtrassikResult h = t.PLN_DATEILADEN(Daten("befunde.pln").c_str());
  ASSERT_GT(h, 0);
  // For the last train the third argument is 5, one more than the number of trains, and is still
  // accepted.
  for (uint16_t i = 1; i <= 4; ++i) EXPECT_EQ(t.PLN_CHECKZUG(h, i, i + 1), 0);
  EXPECT_EQ(t.PLN_CHECKGRAPH(h), 0);
  // Fatal, because the number 7 is used as an index next. Findings are counted from 1, so 7 is the
  // last and 8 is refused.
  ASSERT_EQ(t.PLN_GETFEHLERANZAHL(h), 7);
  RDatenFehler f;
  EXPECT_EQ(t.PLN_GETFEHLER(h, 7, &f), 0);
  EXPECT_EQ(f.Schwere, 2);
  EXPECT_STREQ(f.Beschreibung, "Zug \"\": Ort im 2. Datum fehlerhaft!");
  EXPECT_EQ(t.PLN_GETFEHLER(h, 8, &f), TRASSIK_InvalidParameter);
  EXPECT_EQ(t.PLN_RESETCHECK(h), 0);
  EXPECT_EQ(t.PLN_GETFEHLERANZAHL(h), 0);

  // The first finding of train 3, whatever its severity; the list stays empty.
  EXPECT_EQ(t.PLN_CHECKGRAPH(h), 0);
  // The list was reset and no train check has run since, so the call must look for the finding
  // itself. It answers 1 when it has filled the record and 0 when there is nothing to report.
  EXPECT_EQ(t.PLN_ERSTERFEHLERINZUG(h, 3, &f), 1);
  EXPECT_EQ(f.Schwere, 1);
  // Finding texts carry one byte per character, here 0xFC for the u umlaut, unlike file names,
  // which cross as UTF-8.
  EXPECT_STREQ(f.Beschreibung, "Zug \"G\xFCterzug\": Fahrzeit -10min zwischen 1. und 2. Datum");
  EXPECT_EQ(t.PLN_GETFEHLERANZAHL(h), 0);
  Puffer p = Muster();
  const TtrassikResult h2 = t.PLN_DATEILADEN(Daten("sauber.pln").c_str());
  EXPECT_EQ(t.PLN_ERSTERFEHLERINZUG(h2, 1, reinterpret_cast<RDatenFehler *>(p.data())), 0);
  EXPECT_EQ(p, Muster());
}

TEST_F(TrassikExports, StationsTrainsAndLinesBehindTheExports) {
  Trassik &t = T();
  const hPLN h = Kette();
  // A waypoint at a station that does not exist reads back as station 0.
  const RWaypoint wp[2] = {{{99, 1}, 600, 600}, {{2, 1}, 610, 610}};
  const RZugDaten zd{1, "Geist"};
  // Accepted despite the unknown station 99; it is the stored waypoint that loses its station.
  EXPECT_EQ(t.PLN_ZUGHINZUFUEGEN(h, wp, 2, &zd), 0);
  RWaypoint w;
  EXPECT_EQ(t.PLN_GETZUGWAYPOINT(h, 3, 1, &w), 0);
  EXPECT_EQ(w.Ort.Knoten, 0);
  // Removes the extra train again so that the expectations below see the two original ones.
  EXPECT_EQ(t.PLN_ZUGLOESCHEN(h, 3), 0);

  uint16_t rf = 0;
  EXPECT_EQ(t.PLN_GETREGLERINBAHNHOF(h, 2, &rf), 0);
  // Bit n stands for colour n. Train 1 has colour 1 and train 2 colour 0, and both call at station
  // 2: 2 + 1 = 3.
  EXPECT_EQ(rf, 3);  // "blau" and "keine"
  int16_t von = 0, bis = 0;
  EXPECT_EQ(t.PLN_GETZEITRANGE(h, 2, &von, &bis), 0);
  // Train 2 arrives first at 500 and leaves last at 520.
  EXPECT_EQ(von, 500);
  EXPECT_EQ(bis, 520);
  // Train 1 ends at 495, and 495 + 945 = 1440 is still accepted. One more would give 1441, so the
  // next shift answers 0.
  EXPECT_EQ(t.PLN_VERSCHIEBZUG(h, 1, 945), 1);
  EXPECT_EQ(t.PLN_VERSCHIEBZUG(h, 1, 1), 0);

  // A station used by a line or a train cannot be removed; lines follow the tree.
  EXPECT_EQ(t.PLN_KNOTENLOESCHEN(h, 3), 0);
  // The line was given by its ends 1 and 3; station 2 comes from the path between them.
  EXPECT_EQ(t.PLN_LINIEGETKNOTENANZAHL(h, 0), 3);
  EXPECT_EQ(t.PLN_LINIEUMDREHEN(h, 0), 0);
  // After turning the line round, its first station is 3.
  EXPECT_EQ(t.PLN_LINIEGETKNOTEN(h, 0, 1), 3);
  // Slot 0 is occupied, so the second line of that colour is turned down with 0, not with an error
  // code.
  EXPECT_EQ(t.PLN_LINIEDAZU(h, 1, 3, "Zweite", 0), 0);
  EXPECT_EQ(t.PLN_LINIELOESCHEN(h, 0), 0);
  // The edge is found in either order of its ends. Stations 1 and 3 are joined only through
  // station 2, so the next call answers 0.
  EXPECT_EQ(t.PLN_KANTEZWISCHENKNOTEN(h, 3, 2), 1);
  EXPECT_EQ(t.PLN_KANTEZWISCHENKNOTEN(h, 1, 3), 0);

  // SetBahnhofsDaten does not count as a change; a station travels through a memory block.
  const std::string datei = (tmp / "k.pln").string();
  // The save clears the change flag; otherwise the check after setting the station data would
  // prove nothing.
  ASSERT_EQ(t.PLN_DATEISICHERN(h, datei.c_str()), 1);
  // Zero-filled so that the bytes behind the short texts are defined, because the whole record is
  // compared with memcmp further down.
  RBahnhofsDaten d{};
  std::strcpy(d.Name, "Adorf");
  std::strcpy(d.KurzName, "Adrf");
  d.Strecken = 3;
  // 14 is 2 + 4 + 8, the bits of colours 1 to 3.
  d.ReglerFarben = 14;
  EXPECT_EQ(t.PLN_SETBAHNHOFSDATEN(h, 1, &d), 0);
  EXPECT_EQ(t.PLN_GETVERAENDERT(h), 0);
  EXPECT_EQ(t.PLN_KNOTENSETINFO(h, 1, "Endbahnhof\r\nmit Lokschuppen"), 0);
  uint16_t block = 0xFFFF;
  ASSERT_EQ(t.PLN_BAHNHOFEXPORTTOMEMBLOCK(h, 1, &block), 1);
  ASSERT_NE(block, 0);
  // 83 fixed bytes, two track records of 32 bytes each, and the info text of 27 characters with
  // its closing zero: 83 + 64 + 28 = 175.
  EXPECT_EQ(GlobalSizeBlock(block), 83u + 2 * 32 + 28);
  const hPLN ziel = Kette();
  EXPECT_EQ(t.PLN_BAHNHOFIMPORTFROMMEMBLOCK(ziel, 3, block), 1);
  // The caller owns the block and frees it; the import reads it and leaves it allocated. Freeing
  // it before the import would make the import answer 0, as the last line of this test shows.
  GlobalFreeBlock(block);
  RBahnhofsDaten gelesen;
  EXPECT_EQ(t.PLN_GETBAHNHOFSDATEN(ziel, 3, &gelesen), 0);
  EXPECT_EQ(std::memcmp(&gelesen, &d, sizeof d), 0);
  // Station 3 had one track of its own. Two, and not three, shows that the import replaces the
  // tracks and does not append them.
  EXPECT_EQ(t.PLN_GETANZAHLGLEISE(ziel, 3), 2);
  EXPECT_EQ(t.PLN_BAHNHOFIMPORTFROMMEMBLOCK(ziel, 3, block), 0);  // freed block
}

}  // namespace

namespace {

// Random calls with random arguments, as a careless caller would make them: no
// call may crash or stop the program, and the plan written afterwards loads back.
TEST_F(TrassikExports, RandomCallsKeepThePlanWhole) {
  Trassik &t = T();
  // The fixed seed makes a failing run repeatable with the same build. Another compiler or
  // standard library may draw a different sequence, because the order in which call arguments are
  // evaluated and the distribution's algorithm are left open.
  std::mt19937 zufall(4711);
  // Both ends are included: zahl(5) gives 0 to 5.
  auto zahl = [&](int bis) { return static_cast<uint16_t>(std::uniform_int_distribution<int>(0, bis)(zufall)); };
  // Reaches below 0 and above 1440, so invalid times occur among the valid ones.
  auto zeit = [&] { return static_cast<int16_t>(std::uniform_int_distribution<int>(-100, 1600)(zufall)); };
  auto punkt = [&] {
    const float werte[] = {0.0f, 0.3f, 1.0f, -0.1f, 1.5f, std::numeric_limits<float>::quiet_NaN()};
    // x may be any of the six values, including NaN and those outside 0 to 1. y is drawn from the
    // first three, so a fair share of the points stays usable.
    return RRelPunkt{werte[zahl(5)], werte[zahl(2)]};
  };
  auto text = [&](std::size_t max) {
    std::string s;
    const std::size_t n = zahl(static_cast<int>(max));
    // Bytes from 1 to 255. Zero is left out because it would cut the text short when it is passed
    // as a C string.
    for (std::size_t i = 0; i < n; ++i) s += static_cast<char>(zahl(254) + 1);
    return s;
  };
  const hPLN h = static_cast<hPLN>(t.PLN_CREATE());
  const RRelPunkt erster{0.5f, 0.5f};
  // A first station outside the loop gives the random predecessor numbers something to refer to.
  ASSERT_EQ(t.PLN_KNOTENDAZU(h, &erster, 0), 1);
  for (int runde = 0; runde < 6000; ++runde) {
    const uint16_t bf = zahl(8), n = zahl(8), gl = zahl(4);
    // 512 bytes, room for the 64 waypoints of 8 bytes that the default case offers.
    unsigned char aus[8 * 64];
    // Draws 0 to 25, with 25 falling to the default case. Adding stations and adding trains each
    // own three numbers and adding tracks two, so the plan tends to grow despite the deletions.
    switch (zahl(25)) {
      case 0:
      case 1:
      case 2: {
        const RRelPunkt p = punkt();
        // The predecessor ranges from 0 to the current number of stations.
        t.PLN_KNOTENDAZU(h, &p, zahl(t.PLN_NODESGETANZAHL(h)));
        break;
      }
      case 3: t.PLN_KNOTENLOESCHEN(h, bf); break;
      case 4:
      case 5: t.PLN_KNOTENAPPENDGLEIS(h, bf, text(40).c_str(), zahl(500)); break;
      // A null text one time in four. Otherwise the temporary string lives until the end of the
      // statement, so its pointer holds for the duration of the call.
      case 6: t.PLN_KNOTENSETINFO(h, bf, zahl(3) == 0 ? nullptr : text(300).c_str()); break;
      case 7: {
        RBahnhofsDaten d;
        // Random bytes throughout, so the text fields may have no closing zero and the numbers may
        // take any value.
        for (std::size_t i = 0; i < sizeof d; ++i)
          reinterpret_cast<unsigned char *>(&d)[i] = static_cast<unsigned char>(zahl(255));
        t.PLN_SETBAHNHOFSDATEN(h, bf, &d);
        break;
      }
      case 8: {
        const RRelPunkt p = punkt();
        t.PLN_SETBAHNHOFSRELPUNKT(h, bf, &p);
        break;
      }
      case 9: t.PLN_LINIEDAZU(h, bf, n, text(120).c_str(), zahl(7)); break;
      case 10: t.PLN_LINIEUMDREHEN(h, zahl(7)); break;
      case 11: t.PLN_LINIELOESCHEN(h, zahl(7)); break;
      case 12:
      case 13:
      case 14: {
        RWaypoint w[12];
        // May be 0, a train without waypoints.
        const uint16_t anzahl = zahl(12);
        for (uint16_t i = 0; i < anzahl; ++i) w[i] = {{zahl(9), zahl(4)}, zeit(), zeit()};
        RZugDaten d;
        for (std::size_t i = 0; i < sizeof d; ++i)
          reinterpret_cast<unsigned char *>(&d)[i] = static_cast<unsigned char>(zahl(255));
        // Overrides the random byte. Colour 16 is refused, so a byte from the full range would get
        // most trains turned down and leave the plan nearly empty.
        d.Regler = static_cast<uint8_t>(zahl(17));
        t.PLN_ZUGHINZUFUEGEN(h, w, anzahl, &d);
        break;
      }
      case 15: {
        RZugDaten d;
        for (std::size_t i = 0; i < sizeof d; ++i)
          reinterpret_cast<unsigned char *>(&d)[i] = static_cast<unsigned char>(zahl(255));
        t.PLN_SETZUGDATEN(h, n, &d);
        break;
      }
      case 16: {
        const RWaypoint w{{zahl(9), zahl(4)}, zeit(), zeit()};
        t.PLN_SETZUGWAYPOINT(h, n, gl, &w);
        break;
      }
      case 17: t.PLN_ZUGENDENSICHERSTELLEN(h, n); break;
      // Shifts from -900 to 800, so both ends of the permitted time range are hit.
      case 18: t.PLN_VERSCHIEBZUG(h, n, static_cast<int16_t>(zeit() - 800)); break;
      case 19: t.PLN_ZUGLOESCHEN(h, n); break;
      case 20: t.PLN_CHECKZUG(h, n, zahl(9)); break;
      case 21: t.PLN_ERSTERFEHLERINZUG(h, n, reinterpret_cast<RDatenFehler *>(aus)); break;
      case 22: t.PLN_CHECKGRAPH(h); break;
      case 23: t.PLN_RESETCHECK(h); break;
      case 24: {
        uint16_t block = 0;
        // Only an answer of 1 hands over a block, which must then be imported and freed here.
        if (t.PLN_BAHNHOFEXPORTTOMEMBLOCK(h, bf, &block) == 1) {
          t.PLN_BAHNHOFIMPORTFROMMEMBLOCK(h, zahl(8), block);
          GlobalFreeBlock(block);
        }
        break;
      }
      default: {
        t.PLN_GETZUGWAYPOINTS(h, n, reinterpret_cast<RWaypoint *>(aus), 64);
        t.PLN_GETNACHBARKANTE(h, bf, gl, reinterpret_cast<REdge *>(aus));
        t.PLN_GETGLEISDATEN(h, bf, gl, reinterpret_cast<RGleisDaten *>(aus));
        t.PLN_LINIEGETKNOTEN(h, zahl(6), n);
        break;
      }
    }
    // The findings grow with every check; keep them bounded.
    if (t.PLN_GETFEHLERANZAHL(h) > 2000) t.PLN_RESETCHECK(h);
  }
  const TtrassikResult stationen = t.PLN_NODESGETANZAHL(h);
  const TtrassikResult zuege = t.PLN_ZUEGEGETANZAHL(h);
  // Guards against an empty success: if nearly all calls had been refused, the reload below would
  // compare next to nothing.
  EXPECT_GT(stationen, 3);
  EXPECT_GT(zuege, 10);

  // Installed just for the save and the load, so any message they raise is caught.
  Rueckrufe hooks;
  const std::string datei = (tmp / "zufall.pln").string();
  ASSERT_EQ(t.PLN_DATEISICHERN(h, datei.c_str()), 1);
  const TtrassikResult h2 = t.PLN_DATEILADEN(datei.c_str());
  // Prints the library's own messages as failures ahead of the fatal handle check, so the reason
  // for a failed load is on record.
  for (const auto &m : hooks.Meldungen) ADD_FAILURE() << m.Titel << ": " << m.Text;
  ASSERT_GT(h2, 0);
  EXPECT_EQ(t.PLN_NODESGETANZAHL(h2), stationen);
  EXPECT_EQ(t.PLN_KANTENGETANZAHL(h2), t.PLN_KANTENGETANZAHL(h));
}

}  // namespace

namespace {

// A list that holds the most entries it may hold refuses one more with -3.
TEST_F(TrassikExports, FullListsAnswerOutOfResources) {
  Trassik &t = T();
  const hPLN h = Kette();
  const RWaypoint wp[2] = {{{1, 1}, 480, 480}, {{2, 1}, 495, 495}};
  const RZugDaten zd{1, "Z"};
  // Starts from the two trains of the test plan and adds 16381 more. The assertion stops at the
  // first refusal and spares thousands of repeated failures.
  for (int i = t.PLN_ZUEGEGETANZAHL(h); i < 16383; ++i) ASSERT_EQ(t.PLN_ZUGHINZUFUEGEN(h, wp, 2, &zd), 0);
  EXPECT_EQ(t.PLN_ZUGHINZUFUEGEN(h, wp, 2, &zd), TRASSIK_OutOfResources);
  // The refused call must not have changed the count.
  EXPECT_EQ(t.PLN_ZUEGEGETANZAHL(h), 16383);
  // The track limit is the same number but applies to a single station; station 3 starts with one
  // track.
  for (int i = t.PLN_GETANZAHLGLEISE(h, 3); i < 16383; ++i) ASSERT_EQ(t.PLN_KNOTENAPPENDGLEIS(h, 3, "G", 1), 0);
  EXPECT_EQ(t.PLN_KNOTENAPPENDGLEIS(h, 3, "G", 1), TRASSIK_OutOfResources);
  EXPECT_EQ(t.PLN_GETANZAHLGLEISE(h, 3), 16383);
  // A bad station number wins over the full list.
  EXPECT_EQ(t.PLN_KNOTENAPPENDGLEIS(h, 9, "G", 1), TRASSIK_InvalidParameter);
}

}  // namespace

namespace {

// The checks keep their index between check calls; any other call that changes
// the plan makes the next check see the change.
TEST_F(TrassikExports, ChecksSeeChangesMadeBetweenThem) {
  Trassik &t = T();
  const TtrassikResult h = t.PLN_DATEILADEN(Daten("sauber.pln").c_str());
  ASSERT_GT(h, 0);
  // Runs a first check without findings, so that an index exists which the following change must
  // make stale.
  EXPECT_EQ(t.PLN_CHECKZUG(h, 1, 2), 0);
  EXPECT_EQ(t.PLN_GETFEHLERANZAHL(h), 0);
  // Train 2 now stands in station 1, track 1 while train 1 leaves it.
  const RWaypoint wp{{1, 1}, 470, 480};
  // Replaces the second waypoint of train 2.
  EXPECT_EQ(t.PLN_SETZUGWAYPOINT(h, 2, 2, &wp), 0);
  EXPECT_EQ(t.PLN_CHECKZUG(h, 1, 2), 0);
  // At least one, because the moved waypoint may cause further findings; the overlap is expected
  // to be the first.
  ASSERT_GE(t.PLN_GETFEHLERANZAHL(h), 1);
  RDatenFehler f;
  EXPECT_EQ(t.PLN_GETFEHLER(h, 1, &f), 0);
  // The literal is split after \xFC because a hex escape takes in all hex digits that follow, and
  // the next letters, b and e, are such digits.
  EXPECT_STREQ(f.Beschreibung,
               "Z\xFCge RE 1 und RE 2 \xFC"
               "berschneiden sich in Adorf in Gleis 1");
  // Renamed alike, the two trains give the same-name finding at once.
  EXPECT_EQ(t.PLN_RESETCHECK(h), 0);
  RZugDaten zd{1, "RE 1"};
  EXPECT_EQ(t.PLN_SETZUGDATEN(h, 2, &zd), 0);
  EXPECT_EQ(t.PLN_CHECKZUG(h, 1, 2), 0);
  EXPECT_EQ(t.PLN_GETFEHLER(h, 1, &f), 0);
  EXPECT_STREQ(f.Beschreibung, "Z\xFCge mit internen Nummern #1 und #2 haben den selben Namen: \"RE 1\"");
}

}  // namespace
