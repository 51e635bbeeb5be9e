// The state of the plan library: one object for the whole library, made when it
// is loaded and destroyed when it is unloaded. It owns the plan table and the
// exit procedures, and runs each exported call through the entry and exit
// protocol, so that an export is one line:
//
//   int16_t PLN_ZUEGEGETANZAHL(uint16_t h) {
//     return modul.MitPlan(h, [](auto &r, TFahrplanDaten &p) { r.return_setword(p.ZuegeGetAnzahl()); });
//   }
//
// An operation never lets an exception out: running out of memory inside a call
// answers -3 (or -2 when the operation also flagged a bad argument).
#pragma once

#include <new>
#include <string>
#include <utility>

#include "aufruf.h"
#include "exitprocs.h"
#include "fparray.h"
#include "trassikresult.h"

template <class TPlan>
class TTrassikModul {
 public:
  using Aufruf = TAufruf<TPlan>;

  TTrassikModul() {
    Exits.RegisterExitProc([this] { FpArray.ExitFpArray(); });
  }
  // Unload: the exit procedures run, the last registered first.
  ~TTrassikModul() { Exits.Terminater(); }
  TTrassikModul(const TTrassikModul &) = delete;
  TTrassikModul &operator=(const TTrassikModul &) = delete;

  // Runs op(Aufruf&, TPlan&) on plan h inside the protocol.
  template <class Op>
  TtrassikResult MitPlan(hPLN h, Op &&op) {
    Aufruf r(FpArray);
    r.return_Eingang(h);
    if (r.return_HandleOK) {
      try {
        std::forward<Op>(op)(r, *r.return_object);
      } catch (...) {
        r.return_setOutOfResources();
      }
    }
    return r.return_Ausgang();
  }

  // pln_Create: handle 1..42 of a new empty plan; 0 when none could be made.
  TtrassikResult Create() {
    Aufruf r(FpArray);
    r.return_EingangSub();
    r.return_sethandle(FpArray.FpArray_Add());
    return r.return_Ausgang();
  }

  // pln_Close: releases the plan; 0, or -1 / -4.
  TtrassikResult Close(hPLN h) {
    Aufruf r(FpArray);
    r.return_Eingang(h);
    if (r.return_HandleOK) {
      r.return_PlanGeschlossen();
      FpArray.FpArray_Del(h);
    }
    return r.return_Ausgang();
  }

  // pln_DateiLaden: a new plan holding the file; its handle, 0 when the load
  // failed (the plan is gone again), -3 when no plan could be made. The plan is
  // guarded while it loads, so a call made meanwhile (while a message box is
  // open) cannot reach the half-read plan.
  TtrassikResult DateiLaden(const std::string &dateiname) {
    Aufruf r(FpArray);
    r.return_EingangSub();
    const hPLN h = FpArray.FpArray_Add();
    if (h == 0) {
      r.return_setOutOfResources();
      return r.return_Ausgang();
    }
    TPlan *p = FpArray.FpArray_Get(h);
    bool ok = false;
    p->CallInProcess = true;
    try {
      ok = p->DateiLaden(dateiname);
    } catch (...) {
      r.return_setOutOfResources();
    }
    p->CallInProcess = false;
    if (ok) {
      r.return_sethandle(h);
    } else {
      FpArray.FpArray_Del(h);
      r.return_sethandle(0);
    }
    return r.return_Ausgang();
  }

  // pln_DateiSichern: 1 when the file was written, 0 when not.
  TtrassikResult DateiSichern(hPLN h, const std::string &dateiname) {
    return MitPlan(h, [&](Aufruf &r, TPlan &p) { r.return_setboolean(p.DateiSichern(dateiname)); });
  }

  // pln_GetVeraendert: 1 when the plan changed since create, load or save.
  TtrassikResult GetVeraendert(hPLN h) {
    return MitPlan(h, [](Aufruf &r, TPlan &p) { r.return_setboolean(p.GetVeraendert()); });
  }

  TFpArray<TPlan> FpArray;
  TExitProcListe Exits;
};
