// The library's module state: the registry of open databases, its message
// output and the two dialog guards. One instance lives from load to unload.
#pragma once

#include <bfregistry.h>

class QWidget;

namespace bfmod {

// The reader's and writer's messages as modal message boxes without owner,
// through the platform's message-box service.
class QtMeldungen : public bf::TBfMeldungen {
 public:
  void Zeigen(const bf::BfMeldung &m) override;
  // A Yes/No/Cancel box in a program with widgets; elsewhere the message alone.
  bf::BfAntwort Fragen(const bf::BfMeldung &frage, const bf::BfMeldung &ohneFenster) override;
};

struct TBahnhofModul {
  QtMeldungen Meldungen;
  bf::TBfRegistry Registry{Meldungen};
  bool AuswahlDialogOffen = false;
  bool StatusDialogOffen = false;
};

TBahnhofModul &Modul();

// The widget behind an opaque window argument, or nullptr when it is no live widget.
QWidget *Fenster(void *p);

// Sets a flag for its lifetime.
class Waechter {
 public:
  explicit Waechter(bool &flag) : flag_(flag) { flag_ = true; }
  ~Waechter() { flag_ = false; }
  Waechter(const Waechter &) = delete;
  Waechter &operator=(const Waechter &) = delete;

 private:
  bool &flag_;
};

}  // namespace bfmod
