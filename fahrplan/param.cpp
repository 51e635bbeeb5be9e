/*
 * Walks the command line once, from left to right, and passes each argument to a virtual hook:
 * Schalter for switches, Parameter for plain ones. The first error ends the walk, is kept for
 * Fehler and goes through StandardHilfe and FehlerStr to HilfeAnzeigen, which in the editor opens
 * a modal dialog. Arguments handled before the error have already taken effect.
 */
#include "param.h"

#include <QFileInfo>
#include <QLabel>
#include <QLayout>

#include "ui_paramfehler.h"
#include "uikit/dialog.h"

TParam::TParam(QString schalter, int minParameter, int maxParameter)
    : schalter_(std::move(schalter)), min_(minParameter), max_(maxParameter) {}

bool TParam::Auswerten(const QStringList &argumente) {
  fehler_.reset();
  int anzahl = 0;
  auto scheitern = [this](TParamFehler f) {
    fehler_ = f;
    StandardHilfe(f);
    return false;
  };
  for (const QString &arg : argumente) {
    if (arg.startsWith(Schalterzeichen) && !IstPfad(arg)) {
      if (arg.size() == 1) return scheitern(Param_EinzelnerSlash);
      // The letter is upper-cased before the lookup, so "/dplan.bf" calls Schalter with 'D' and
      // "plan.bf".
      const QChar buchstabe = arg.at(1).toUpper();
      if (!schalter_.contains(buchstabe)) return scheitern(Param_FalscherSchalter);
      // A hook that stops the walk counts as success, and the check for too few parameters is
      // skipped.
      if (!Schalter(buchstabe, arg.mid(2))) return true;
    } else {
      ++anzahl;
      // With a maximum of 1 the second plain argument fails here, before Parameter sees it.
      if (anzahl > max_) return scheitern(Param_ZuViele);
      if (!Parameter(anzahl, arg)) return true;
    }
  }
  if (anzahl < min_) return scheitern(Param_ZuWenig);
  return true;
}

bool TParam::IstPfad(const QString &argument) const {
  // A lone "/" is the root folder and would pass the exists() test below, so the error for a
  // single slash could not be reported.
  if (argument.size() < 2) return false;
  const QFileInfo datei(argument);
  if (datei.exists()) return true;
  // A file that is missing from a folder that exists ("/home/bahn/weg.pln") is
  // a file name too, so that loading it fails with the loader's message. A
  // switch with a path ("/D/home/bahn/HO.BF") has no such folder.
  return argument.indexOf(Schalterzeichen, 1) > 0 && QFileInfo(datei.absolutePath()).isDir();
}

QString TParam::FehlerStr(TParamFehler f) const {
  switch (f) {
    case Param_FalscherSchalter: return QStringLiteral("Sie haben einen unbekannten Schalter benutzt");
    case Param_ZuWenig: return QStringLiteral("Anzahl der Parameter (nicht Schalter) ist zu klein");
    case Param_ZuViele: return QStringLiteral("Anzahl der Parameter (nicht Schalter) ist zu gross");
    case Param_EinzelnerSlash:
      return QStringLiteral(
          "Sie haben einen einzelnen Slash \"/\" angegeben, der Slash darf aber nur als Praefix fuer "
          "einen Schalter benutzt werden");
  }
  return QString();
}

void TParam::StandardHilfe(TParamFehler f) { HilfeAnzeigen(FehlerStr(f)); }

bool TFpParam::Schalter(QChar buchstabe, const QString &rest) {
  if (buchstabe == u'D') {
    // A bare "/D" stores an empty string, which differs from the unset optional of a command line
    // without the switch.
    Datenbank = rest;
    if (DatenbankGesetzt) DatenbankGesetzt(rest);
  }
  return true;
}

bool TFpParam::Parameter(int n, const QString &parameter) {
  if (n == 1) FahrplanDatei = parameter;
  return true;
}

void TFpParam::HilfeAnzeigen(const QString &text) { ParamFehlerDialog(text); }

void ParamFehlerFuellen(QDialog *dlg, const QString &text) {
  if (auto *l = qobject_cast<QLabel *>(FindControl(dlg, 110))) l->setText(text);
  // The fixed-size constraint makes the dialog take the size its layout needs for the new text.
  if (QLayout *l = dlg->layout()) l->setSizeConstraint(QLayout::SetFixedSize);
  dlg->adjustSize();
}

TDialogTemplate ParamFehlerTemplate() { return UiTemplate<Ui::PARAMFEHLER>(); }

void ParamFehlerDialog(const QString &text) {
  TSetupDialog d(nullptr, ParamFehlerTemplate(), [&text](QDialog *dlg) { ParamFehlerFuellen(dlg, text); });
  d.Execute();
}
