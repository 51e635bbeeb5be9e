/*
 * Drives the hook functions through objects on the stack. A TUiRecorder installs itself when
 * built, so the ZeigeMeldung and TBusyCursor calls after it reach it without being handed it, and
 * the end of its scope puts the earlier hooks back for the next test. The last test calls the
 * standard error implementation directly.
 */
#include <gtest/gtest.h>

#include "uihooks.h"

using namespace fpui;

TEST(UiHooks, RecorderKeepsMessagesAndAnswersFromItsScript) {
  TUiRecorder r;
  r.Antworten = {Antwort::Nein};
  EXPECT_EQ(ZeigeMeldung("T1", "eins", Knoepfe::JaNein, Symbol::Frage, Antwort::Ja), Antwort::Nein);
  // The first call used up the one scripted answer, so this one gets its own default, Ja.
  EXPECT_EQ(ZeigeMeldung("T2", "zwei", Knoepfe::JaNein, Symbol::Frage, Antwort::Ja), Antwort::Ja);
  ASSERT_EQ(r.Meldungen.size(), 2u);
  EXPECT_EQ(r.Meldungen[0].Titel, "T1");
  EXPECT_EQ(r.Meldungen[1].Text, "zwei");
  EXPECT_EQ(r.Meldungen[1].knoepfe, Knoepfe::JaNein);
  EXPECT_EQ(r.Meldungen[1].symbol, Symbol::Frage);
  {
    TBusyCursor aussen;
    TBusyCursor innen("Sanduhr");
    EXPECT_EQ(r.BusyTiefe, 2);
  }
  EXPECT_EQ(r.BusyTiefe, 0);
  EXPECT_EQ(r.BusyEnden, 2);
  EXPECT_EQ(r.Cursor, (std::vector<std::string>{"Diskette", "Sanduhr"}));
}

TEST(UiHooks, RecorderRestoresThePreviousHooks) {
  TUiHooks *vorher = &UiHooks();
  {
    TUiRecorder aussen;
    {
      TUiRecorder innen;
      EXPECT_EQ(&UiHooks(), &innen);
    }
    EXPECT_EQ(&UiHooks(), &aussen);
  }
  EXPECT_EQ(&UiHooks(), vorher);
}

TEST(UiHooks, DefaultWritesCaptionTextAndEmptyLine) {
  Meldung m;
  m.Titel = "Fehler beim Laden";
  m.Text = "a\rb\r\nc \xFC";
  // Byte FC stays as it is here; only MessageBox converts it, to C3 BC.
  EXPECT_EQ(TStderrUiHooks::Formatieren(m), "Fehler beim Laden\na\nb\nc \xFC\n\n");
  m.vorgabe = Antwort::Abbrechen;
  testing::internal::CaptureStderr();
  EXPECT_EQ(TStderrUiHooks().MessageBox(m), Antwort::Abbrechen);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Fehler beim Laden\na\nb\nc \xC3\xBC\n\n");
}
