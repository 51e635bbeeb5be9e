// The entry and exit protocol of the plan library's exports.
//
// Each exported call makes one TAufruf on its stack: the call state
// (return_object, return_HandleOK, the failure flags, return_value) belongs to
// that call, so calls on different plans may nest without disturbing each
// other; CallInProcess of the plan refuses a nested call on the same plan.
//
//   TAufruf<TPlan> r(fpArray);
//   r.return_Eingang(h);
//   if (r.return_HandleOK) { ... r.return_setword(n); ... }
//   return r.return_Ausgang();
//
// TPlan needs a public bool CallInProcess.
#pragma once

#include "fparray.h"
#include "interr.h"
#include "trassikresult.h"

template <class TPlan>
class TAufruf {
 public:
  explicit TAufruf(const TFpArray<TPlan> &fpArray) : arr(fpArray) {}
  TAufruf(const TAufruf &) = delete;
  TAufruf &operator=(const TAufruf &) = delete;
  // A call that ends without return_Ausgang (an exception) still frees its plan.
  ~TAufruf() { guardFreigeben(); }

  // Entry of a call without a handle: clears the flags, return_value := 0.
  void return_EingangSub() {
    InvalidParameter = false;
    OutOfResources = false;
    return_value = TRASSIK_NoError;
  }

  // Entry of a call on plan h: accepts the handle and takes the plan's guard, or
  // sets return_value to -1 (no such plan) or -4 (a call is running on it).
  void return_Eingang(hPLN h) {
    return_EingangSub();
    TPlan *p = arr.FpArray_Get(h);
    if (p == nullptr) {
      return_value = TRASSIK_InvalidHandle;
      return_HandleOK = false;
    } else if (p->CallInProcess) {
      return_value = TRASSIK_ReentrantCall;
      return_HandleOK = false;
    } else {
      p->CallInProcess = true;
      return_HandleOK = true;
      return_object = p;
    }
  }

  void return_setboolean(bool b) { return_value = b ? 1 : 0; }
  // A count 0..32767.
  void return_setword(unsigned w) {
    FP_ASSERT(w <= MaxResultWord, ie_Zustand);
    return_value = static_cast<TtrassikResult>(w);
  }
  // A handle, station number or index 0..16383.
  void return_sethandle(unsigned h) {
    FP_ASSERT(h <= MaxResultHandle, ie_Zustand);
    return_value = static_cast<TtrassikResult>(h);
  }
  void return_setInvalidParameter() { InvalidParameter = true; }
  void return_setOutOfResources() { OutOfResources = true; }

  // The plan was destroyed during the call (pln_Close): the exit leaves it alone.
  void return_PlanGeschlossen() { return_object = nullptr; }

  // Exit: frees the plan's guard, then answers -2 when InvalidParameter is set
  // (it wins over OutOfResources), -3 when OutOfResources is set, else return_value.
  TtrassikResult return_Ausgang() {
    guardFreigeben();
    if (InvalidParameter) return TRASSIK_InvalidParameter;
    if (OutOfResources) return TRASSIK_OutOfResources;
    return return_value;
  }

  TPlan *return_object = nullptr;
  bool return_HandleOK = false;
  bool InvalidParameter = false;
  bool OutOfResources = false;
  TtrassikResult return_value = TRASSIK_NoError;

 private:
  void guardFreigeben() {
    if (return_HandleOK && return_object != nullptr) return_object->CallInProcess = false;
    return_object = nullptr;
  }
  const TFpArray<TPlan> &arr;
};
