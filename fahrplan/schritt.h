// A user action's undo step, opened where the action happens:
//
//   TSchritt schritt(sitzung, "Zug „%s“ verschoben", zugName);
//
// Everything that changes the plan while the object lives is one step of the
// history under that name, taken when the outermost step ends; an action that
// changed nothing leaves no step. The text is UTF-8 with at most one "%s",
// replaced by the argument (Windows-1252, a name from the plan).
#pragma once

#include <string>

class TEditorFahrplanDaten;
class TEditorSitzung;

// The step name (Windows-1252) of a text with its argument.
std::string SchrittName(const char *text, const std::string &argument = {});

class TSchritt {
 public:
  TSchritt(TEditorFahrplanDaten &plan, const char *text, const std::string &argument = {});
  TSchritt(TEditorSitzung &sitzung, const char *text, const std::string &argument = {});
  ~TSchritt();
  TSchritt(const TSchritt &) = delete;
  TSchritt &operator=(const TSchritt &) = delete;

  // The action found out what it did (a dialog): the step takes this name.
  void Benennen(const char *text, const std::string &argument = {});
  void Benennen1252(std::string name);

 private:
  TEditorFahrplanDaten &plan_;
};
