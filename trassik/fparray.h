// The plan table: 42 slots, each empty or owning one plan document. A handle is
// a slot number 1..42. TPlan is the plan document type (TFahrplanDaten in the
// library); it must be default-constructible.
#pragma once

#include <array>
#include <memory>
#include <new>

#include "trassikresult.h"

template <class TPlan>
class TFpArray {
 public:
  static constexpr hPLN Groesse = 42;

  // Creates a new empty plan in the lowest empty slot; its number, or 0 when no
  // slot is empty or the plan could not be created (the slot then stays empty).
  hPLN FpArray_Add() {
    for (hPLN h = 1; h <= Groesse; ++h) {
      if (Arr[h - 1]) continue;
      try {
        Arr[h - 1] = std::make_unique<TPlan>();
      } catch (const std::bad_alloc &) {
        return 0;
      }
      return h;
    }
    return 0;
  }

  // The plan in slot h; nullptr for 0, a number above 42 or an empty slot.
  TPlan *FpArray_Get(hPLN h) const {
    if (h == 0 || h > Groesse) return nullptr;
    return Arr[h - 1].get();
  }

  // Destroys the plan in slot h and empties the slot; false when it held none.
  bool FpArray_Del(hPLN h) {
    if (FpArray_Get(h) == nullptr) return false;
    Arr[h - 1].reset();
    return true;
  }

  // Destroys every plan still in the table.
  void ExitFpArray() {
    for (auto &p : Arr) p.reset();
  }

  // Number of occupied slots.
  int GetBelegt() const {
    int n = 0;
    for (const auto &p : Arr) n += p ? 1 : 0;
    return n;
  }

 private:
  std::array<std::unique_ptr<TPlan>, Groesse> Arr;
};
