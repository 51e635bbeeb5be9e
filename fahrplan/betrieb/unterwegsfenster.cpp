/*
 * Lists the trains under way in a table with a heading that counts them. On each minute or plan
 * signal the window first has the model fetch its rows from the train list of TBetrieb and then
 * rewrites the heading from those rows. The model stores indices into the plan and not texts; data
 * looks the texts up in the current plan whenever the view asks. Rows and plan must therefore
 * match, which is why a new plan forces a reset.
 */
#include "unterwegsfenster.h"

#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>

#include "betrieb.h"
#include "platform/text.h"
#include "sitzung.h"

namespace {

// Within one plan the next stop and its time follow from train and stop, so these three fields are
// enough. Across two plans they are not: equal indices may then mean other names or times.
bool gleich(const betrieb::RUnterwegs &a, const betrieb::RUnterwegs &b) {
  return a.Zug == b.Zug && a.Halt == b.Halt && a.Steht == b.Steht;
}

}  // namespace

TUnterwegsModell::TUnterwegsModell(TBetrieb &betrieb, QObject *parent)
    : QAbstractTableModel(parent), betrieb_(betrieb) {}

void TUnterwegsModell::Erneuern(bool planNeu) {
  std::vector<betrieb::RUnterwegs> neu = betrieb_.Unterwegs().Bei(betrieb_.Minute());
  // The form of std::equal with both ends also answers false for different lengths, so neither
  // list is read past its end.
  if (!planNeu && std::equal(neu.begin(), neu.end(), zeilen_.begin(), zeilen_.end(), gleich)) return;
  // Also taken when a train has replaced another and the count is the same. Unlike a reset,
  // dataChanged lets the view keep its selection.
  if (!planNeu && neu.size() == zeilen_.size()) {
    // The same number of rows: only their contents change.
    zeilen_ = std::move(neu);
    if (!zeilen_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    return;
  }
  beginResetModel();
  zeilen_ = std::move(neu);
  endResetModel();
}

int TUnterwegsModell::rowCount(const QModelIndex &parent) const {
  // The rows have no children, so a valid parent has to answer 0, here and for the columns.
  return parent.isValid() ? 0 : static_cast<int>(zeilen_.size());
}

int TUnterwegsModell::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 4; }

QVariant TUnterwegsModell::data(const QModelIndex &index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) return {};
  const betrieb::RUnterwegs &u = zeilen_[static_cast<std::size_t>(index.row())];
  const betrieb::TUnterwegsListe &l = betrieb_.Unterwegs();
  // Rows of a plan copy that has just been replaced wait for their reset.
  if (u.Zug == 0 || u.Zug > l.Plan().Zuege.size() || u.Naechster >= l.Plan().Zuege[u.Zug - 1u].Halte.size()) return {};
  switch (index.column()) {
    case 0: return platform::fromCp1252(l.Plan().Zuege[u.Zug - 1u].Name);
    case 1: return platform::fromCp1252(l.OrtText(u));
    case 2: return platform::fromCp1252(l.NaechsterText(u));
    default: return QString::fromStdString(tabellen::ZeitText(u.NaechsteZeit));
  }
}

QVariant TUnterwegsModell::headerData(int section, Qt::Orientation o, int role) const {
  if (role != Qt::DisplayRole || o != Qt::Horizontal) return QAbstractTableModel::headerData(section, o, role);
  static const char *const titel[] = {"Zug", "Wo", "Nächster Halt", "Zeit"};
  // The clamp keeps a section beyond the four titles from reading outside the array.
  return QString::fromUtf8(titel[std::clamp(section, 0, 3)]);
}

TUnterwegsFenster::TUnterwegsFenster(TNewMDIWindow *frame, TBetrieb &betrieb)
    : TFahrplanMDIchild(frame, QStringLiteral("Züge unterwegs")), betrieb_(betrieb), modell_(betrieb, this) {
  SetSchliessbar();
  kopf_ = new QLabel(this);
  tabelle_ = new QTableView(this);
  tabelle_->setModel(&modell_);
  tabelle_->verticalHeader()->hide();
  tabelle_->setSelectionBehavior(QAbstractItemView::SelectRows);
  tabelle_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tabelle_->horizontalHeader()->setStretchLastSection(true);
  tabelle_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  // Filled before the first kopf(), which takes its count from the model's rows.
  modell_.Erneuern(true);
  tabelle_->setColumnWidth(0, 90);
  tabelle_->setColumnWidth(1, 260);
  tabelle_->setColumnWidth(2, 140);
  kopf();
  connect(&betrieb, &TBetrieb::MinuteGewechselt, this, [this] {
    modell_.Erneuern(false);
    kopf();
  });
  connect(&betrieb, &TBetrieb::TabellenNeu, this, [this] {
    modell_.Erneuern(true);
    kopf();
  });
  if (SubWindow()) SubWindow()->resize(600, 340);
}

TUnterwegsFenster *TUnterwegsFenster::Zeigen(TBetrieb &betrieb) {
  TEditorSitzung &s = betrieb.Sitzung();
  if (!s.Rahmen()) return nullptr;
  // The open windows themselves are searched, so no pointer to the list has to be kept or cleared
  // when it closes.
  for (QMdiSubWindow *sub : s.Rahmen()->ClientWindow()->subWindowList())
    if (auto *w = qobject_cast<TUnterwegsFenster *>(sub->widget())) {
      TEditorSitzung::FensterZeigen(w);
      return w;
    }
  auto *w = new TUnterwegsFenster(s.Rahmen(), betrieb);
  TEditorSitzung::FensterZeigen(w);
  return w;
}

void TUnterwegsFenster::kopf() {
  const std::size_t n = modell_.Zeilen().size();
  const QString zeit = QString::fromStdString(betrieb::UhrzeitText(betrieb_.Minute()));
  kopf_->setText(n == 0   ? QStringLiteral(" %1: kein Zug unterwegs").arg(zeit)
                 : n == 1 ? QStringLiteral(" %1: 1 Zug unterwegs").arg(zeit)
                          : QStringLiteral(" %1: %2 Züge unterwegs").arg(zeit).arg(n));
}

void TUnterwegsFenster::Size(int w, int h) {
  // One text line plus 8 pixels for the heading: with a font height of 16 it takes 24, and a
  // window 300 high leaves the table 276.
  const int k = fontMetrics().height() + 8;
  kopf_->setGeometry(0, 0, w, k);
  tabelle_->setGeometry(0, k, w, std::max(0, h - k));
}
