#include "modul.h"

#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QLabel>

#include <algorithm>

#include "editorfenster.h"
#include "platform/messagebox.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "texttools.h"
#include "uikit/dialog.h"
#include "uikit/laufzeitfehler.h"
#include "uikit/mdiwindow.h"
#include "ui_zugstarten.h"

static void resourcenLaden() { Q_INIT_RESOURCE(timetable); }

namespace {

struct RZeigerBild {
  const char *name;
  QPoint hotSpot;
};
const RZeigerBild zeigerBilder[] = {
    {"totenkopf", {15, 15}}, {"start", {8, 8}}, {"weiter", {8, 8}}, {"ziel", {8, 8}}};

}  // namespace

TTimetableModul::TTimetableModul(TPlanZugriff &plan, const TEditorEinstellungen &einstellungen)
    : Plan(plan),
      Einstellungen(einstellungen),
      InsertZug(plan, einstellungen, *this),
      DragZug(plan, einstellungen, *this),
      ZugStartenDialog(ZugStartenDialogZeigen) {
  resourcenLaden();
  for (const RZeigerBild &z : zeigerBilder) {
    bool da = false;
    platform::loadCursor(QString::fromLatin1(z.name), &da);
    if (!da) {
      const QImage img(QStringLiteral(":/timetable/cursors/%1.xpm").arg(QLatin1String(z.name)));
      if (img.isNull()) Laufzeitfehler(0, QStringLiteral("Mauszeiger \"%1\" fehlt").arg(QLatin1String(z.name)));
      platform::registerCursor(QString::fromLatin1(z.name), img, z.hotSpot);
    }
  }
  zeiger_[int(TZeiger::totenkopf)] = platform::loadCursor(QStringLiteral("totenkopf"));
  zeiger_[int(TZeiger::pfeil)] = QCursor(Qt::ArrowCursor);
  zeiger_[int(TZeiger::start)] = platform::loadCursor(QStringLiteral("start"));
  zeiger_[int(TZeiger::weiter)] = platform::loadCursor(QStringLiteral("weiter"));
  zeiger_[int(TZeiger::ziel)] = platform::loadCursor(QStringLiteral("ziel"));
  zeiger_[int(TZeiger::horizontalPfeil)] = QCursor(Qt::SizeHorCursor);
  zeiger_[int(TZeiger::vertikalPfeil)] = QCursor(Qt::SizeVerCursor);
}

TTimetableModul::~TTimetableModul() {
  // Windows still open belong to their lines; they must not reach a dead module.
  for (TEditorFenster *f : std::vector<TEditorFenster *>(fenster_)) f->ModulWeg();
}

void TTimetableModul::Anmelden(TEditorFenster *f) {
  if (std::find(fenster_.begin(), fenster_.end(), f) == fenster_.end()) fenster_.push_back(f);
}

void TTimetableModul::Abmelden(TEditorFenster *f) { std::erase(fenster_, f); }

QCursor TTimetableModul::Zeiger(TZeiger z) const { return zeiger_[int(z)]; }

void TTimetableModul::StatusZeile(const std::string &text) { ::StatusZeile1252(text); }

void TTimetableModul::AlleNeuZeichnen() {
  for (TEditorFenster *f : fenster_) f->NeuZeichnen();
}

int TTimetableModul::MessageBox(TSheetDienste *ueber, const std::string &text, const std::string &caption,
                                unsigned style) {
  return platform::MessageBoxA(ueber ? ueber->Besitzer() : nullptr, text, caption, style);
}

void TTimetableModul::FehlerBeep() { platform::MessageBeep(platform::MB_ICONHAND); }

void TTimetableModul::CMZugStarten(QWidget *owner) {
  std::string name = InsertZug.NeuerZugName();
  int farbe = 0;
  if (!ZugStartenDialog || !ZugStartenDialog(owner, name, farbe)) return;
  InsertZug.Start(static_cast<uint8_t>(std::clamp(farbe, 0, 5)), name);
}

void TTimetableModul::CMZugFertig(TEditorFenster *fenster) { InsertZug.Accept(fenster ? fenster->Sheet : nullptr); }

// ---- the dialog "Zug starten" -------------------------------------------------

namespace {

class TZugStartenDialog : public TDialog {
 public:
  TZugStartenDialog(QWidget *parent, std::string &name, int &farbe)
      : TDialog(parent, UiTemplate<Ui::ZugStarten>()), name_(name), farbe_(farbe) {}

  void SetupWindow() override {
    setWindowTitle(QStringLiteral("Zug starten"));
    if (auto *l = ControlAs<QLabel>(101)) l->setText(QStringLiteral("Zugname:"));
    if (auto *l = ControlAs<QLabel>(102)) l->setText(QStringLiteral("Reglerfarbe"));
    if (auto *e = ControlAs<QLineEdit>(103)) {
      e->setMaxLength(255);
      platform::restrictToCp1252(e);
      e->setText(platform::fromCp1252(name_.substr(0, 255)));
    }
    if (auto *list = ControlAs<QListWidget>(104)) {
      list->clear();
      for (int f = 0; f < 6; ++f) list->addItem(QString::fromLatin1(ReglerFarbenNamen[f]));
      list->setCurrentRow(0);
      connect(list, &QListWidget::itemDoubleClicked, this, [this] { OK(); });
    }
  }

  void OK() override {
    auto *e = ControlAs<QLineEdit>(103);
    auto *list = ControlAs<QListWidget>(104);
    const std::string text = SpaceWeg(platform::toCp1252(e ? e->text().left(253) : QString()));
    if (text.empty()) {
      platform::MessageBox(this, QStringLiteral("Einen Namen sollte das Kind schon haben"),
                           QStringLiteral("Mooooment"), platform::MB_OK | platform::MB_ICONSTOP);
      return;
    }
    if (!list || list->currentRow() < 0 || list->selectedItems().isEmpty()) {
      platform::MessageBox(this, QStringLiteral("Erstmal etwas in der Listbox auswählen!!!"),
                           QStringLiteral("Sekunde!"), platform::MB_OK | platform::MB_ICONSTOP);
      return;
    }
    name_ = text;
    farbe_ = list->currentRow();
    TDialog::OK();
  }

 private:
  std::string &name_;
  int &farbe_;
};

}  // namespace

bool ZugStartenDialogZeigen(QWidget *owner, std::string &name, int &farbe) {
  TZugStartenDialog d(owner, name, farbe);
  return d.Execute() == TDialog::IDOK;
}
