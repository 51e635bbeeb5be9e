/*
 * Keeps one slot per line colour and holds each line's timetable window in step with the plan.
 * Abgleichen walks the colours, creating what the plan has and dropping what it lacks, while the
 * numbered lookups skip empty slots. New data goes through EditorenNeueDaten, which matches first,
 * so the rebuild meets just the windows whose line still exists.
 */
#include "line.h"

#include "editorfenster.h"
#include "modul.h"

TLine::TLine(TTimetableModul &modul, TNewMDIWindow *frame, TLinienFarbe farbe)
    : Farbe(farbe), modul_(modul), editor_(new TEditorFenster(frame, modul, farbe)) {
  editor_->NeueDaten();
}

// If the window was destroyed earlier, the QPointer is null and the delete does nothing.
TLine::~TLine() { delete editor_.data(); }

void TLine::Umdrehen() {
  if (!modul_.Plan.LinieDa(Farbe)) return;
  modul_.Plan.LinieUmdrehen(Farbe);
  if (editor_) editor_->NeueDaten();
}

TLineArray::TLineArray(TTimetableModul &modul, TNewMDIWindow *frame) : modul_(modul), frame_(frame) {}

TLineArray::~TLineArray() { Free(); }

TLine *TLineArray::InitLine(TLinienFarbe farbe) {
  if (!lines_[farbe]) lines_[farbe] = std::make_unique<TLine>(modul_, frame_, farbe);
  return lines_[farbe].get();
}

void TLineArray::LinieLoeschen(TLinienFarbe farbe) { lines_[farbe].reset(); }

void TLineArray::Free() {
  for (auto &l : lines_) l.reset();
}

uint16_t TLineArray::GetAnzahl() const {
  uint16_t n = 0;
  for (const auto &l : lines_)
    if (l) ++n;
  return n;
}

TLine *TLineArray::GetLine(uint16_t nr) const {
  uint16_t n = 0;
  // Counts occupied slots: with colours 1 and 4 set, nr 2 finds colour 4; 0 or a number too large
  // gives null.
  for (const auto &l : lines_)
    if (l && ++n == nr) return l.get();
  return nullptr;
}

TEditorFenster *TLineArray::GetEditor(uint16_t nr) const {
  TLine *l = GetLine(nr);
  return l ? l->GetEditor() : nullptr;
}

void TLineArray::Abgleichen() {
  for (int f = 0; f < AnzahlLinienFarben; ++f) {
    const auto farbe = static_cast<TLinienFarbe>(f);
    if (modul_.Plan.LinieDa(farbe))
      InitLine(farbe);
    else
      LinieLoeschen(farbe);
  }
}

void TLineArray::EditorenNeuZeichnen() {
  for (const auto &l : lines_)
    if (l && l->GetEditor()) l->GetEditor()->NeuZeichnen();
}

void TLineArray::EditorenNeueDaten() {
  Abgleichen();
  for (const auto &l : lines_)
    if (l && l->GetEditor()) l->GetEditor()->NeueDaten();
}

void TLineArray::ZugEingabeBeenden() {
  modul_.InsertZug.Reset();
  // Queued, so that the matching runs from the event loop, after the caller has emptied the plan.
  QMetaObject::invokeMethod(
      &anker_, [this] { EditorenNeueDaten(); }, Qt::QueuedConnection);
}
