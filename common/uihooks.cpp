/*
 * Keeps the one pointer through which messages and busy cursor calls find their receiver.
 * ZeigeMeldung packs its arguments into a Meldung and passes it to whatever UiHooks() answers at
 * that moment, the installed object or the standard error default. Recorders link themselves in
 * front of the previous object and so form a stack.
 */
#include "uihooks.h"

#include <cstdio>

#include "cp1252.h"

namespace fpui {

namespace {

// A local static is built at its first use, so the default also works while other static objects
// are still being constructed.
TStderrUiHooks &standard() {
  static TStderrUiHooks s;
  return s;
}

TUiHooks *installiert = nullptr;

}  // namespace

void InstallUiHooks(TUiHooks *hooks) { installiert = hooks; }

TUiHooks &UiHooks() { return installiert != nullptr ? *installiert : standard(); }

Antwort ZeigeMeldung(std::string_view titel, std::string_view text, Knoepfe knoepfe, Symbol symbol, Antwort vorgabe) {
  Meldung m;
  m.Titel = std::string(titel);
  m.Text = std::string(text);
  m.knoepfe = knoepfe;
  m.symbol = symbol;
  m.vorgabe = vorgabe;
  return UiHooks().MessageBox(m);
}

std::string TStderrUiHooks::Formatieren(const Meldung &m) {
  std::string s = m.Titel;
  s += '\n';
  for (std::size_t i = 0; i < m.Text.size(); ++i) {
    const char c = m.Text[i];
    if (c == '\r') {
      s += '\n';
      // Skips the LF of a CR LF pair, which would otherwise give two line breaks.
      if (i + 1 < m.Text.size() && m.Text[i + 1] == '\n') ++i;
    } else {
      s += c;
    }
  }
  s += "\n\n";
  return s;
}

Antwort TStderrUiHooks::MessageBox(const Meldung &m) {
  const std::string s = cp1252::toUtf8(Formatieren(m));
  std::fwrite(s.data(), 1, s.size(), stderr);
  std::fflush(stderr);
  return m.vorgabe;
}

TUiRecorder::TUiRecorder() : vorher_(installiert) { InstallUiHooks(this); }

TUiRecorder::~TUiRecorder() {
  // If another object was installed meanwhile, it stays in place.
  if (installiert == this) InstallUiHooks(vorher_);
}

Antwort TUiRecorder::MessageBox(const Meldung &m) {
  Meldungen.push_back(m);
  if (Antworten.empty()) return m.vorgabe;
  const Antwort a = Antworten.front();
  Antworten.pop_front();
  return a;
}

void TUiRecorder::BusyBegin(std::string_view cursorName) {
  Cursor.emplace_back(cursorName);
  ++BusyTiefe;
}

void TUiRecorder::BusyEnd() {
  --BusyTiefe;
  ++BusyEnden;
}

}  // namespace fpui
