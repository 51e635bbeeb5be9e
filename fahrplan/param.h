// The command line: switches "/X..." from a permitted set and a bounded number of
// plain parameters.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

#include "uikit/dialog.h"

class QDialog;

enum TParamFehler : uint8_t {
  Param_FalscherSchalter = 0,
  Param_ZuWenig = 1,
  Param_ZuViele = 2,
  Param_EinzelnerSlash = 3,
};

class TParam {
 public:
  static constexpr QChar Schalterzeichen = u'/';

  // schalter: the permitted switch letters (upper case); min, max: bounds of the
  // number of plain parameters.
  TParam(QString schalter, int minParameter, int maxParameter);
  virtual ~TParam() = default;

  // Parses the arguments (without the program name). Answers false when an error
  // was found; HilfeAnzeigen has then been called with its text.
  bool Auswerten(const QStringList &argumente);
  std::optional<TParamFehler> Fehler() const { return fehler_; }

  virtual QString FehlerStr(TParamFehler f) const;
  // Whether an argument that begins with the switch character is an absolute
  // path instead (a file or folder that exists, or a file in a folder that
  // exists), so that plan files can be named by their full path.
  virtual bool IstPfad(const QString &argument) const;
  // Tells the user about an error: HilfeAnzeigen with FehlerStr.
  virtual void StandardHilfe(TParamFehler f);

 protected:
  // A switch letter with the rest of its argument; false stops parsing (no error).
  virtual bool Schalter(QChar buchstabe, const QString &rest) = 0;
  // Plain parameter number n (from 1); false stops parsing (no error).
  virtual bool Parameter(int n, const QString &parameter) = 0;
  virtual void HilfeAnzeigen(const QString &text) = 0;

 private:
  QString schalter_;
  int min_, max_;
  std::optional<TParamFehler> fehler_;
};

// The editor's command line: "fahrplan [fahrplandatei] [/Ddatenbank]".
class TFpParam : public TParam {
 public:
  TFpParam() : TParam(QStringLiteral("D"), 0, 1) {}

  // The plan file named (empty when none) and the database named with /D.
  QString FahrplanDatei;
  std::optional<QString> Datenbank;
  // Called at once with the database of a /D switch (stores the setting).
  std::function<void(const QString &)> DatenbankGesetzt;

 protected:
  bool Schalter(QChar buchstabe, const QString &rest) override;
  bool Parameter(int n, const QString &parameter) override;
  // The dialog "PARAMFEHLER".
  void HilfeAnzeigen(const QString &text) override;
};

// Runs the modal dialog "PARAMFEHLER" with the error text.
void ParamFehlerDialog(const QString &text);
// The dialog template "PARAMFEHLER".
TDialogTemplate ParamFehlerTemplate();
// Puts the error text into a "PARAMFEHLER" dialog.
void ParamFehlerFuellen(QDialog *dlg, const QString &text);
