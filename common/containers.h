// Ordered containers of the plan data. Positions are 1-based, 0 means "none";
// removing an element moves the ones behind it down by one. A list holds at most
// MaxListenEintraege entries: insertions into a full list are refused (Append
// answers 0, Insert and Grow answer false). A position outside 1..count is an
// internal error; callers check numbers that come from files or callers first.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "interr.h"

constexpr uint16_t MaxListenEintraege = 16383;

namespace fp_detail {

// The common part of the ordered lists: a vector of slots with 1-based access.
template <class Slot>
class TListe {
 public:
  uint16_t GetAnzahl() const { return static_cast<uint16_t>(items_.size()); }
  bool IstLeer() const { return items_.empty(); }
  bool IstVoll() const { return items_.size() >= MaxListenEintraege; }
  // True when pos is a valid position 1..count.
  bool GueltigePosition(std::size_t pos) const { return pos >= 1 && pos <= items_.size(); }

  // Removes (and, for owning lists, destroys) the element at position i.
  void Delete(uint16_t i) { items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(idx(i))); }
  // Removes every element.
  void Clear() { items_.clear(); }

  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 protected:
  std::size_t idx(std::size_t i) const {
    FP_ASSERT(i >= 1 && i <= items_.size(), ie_IndexAusserhalb);
    return i - 1;
  }
  uint16_t append(Slot s) {
    if (IstVoll()) return 0;
    items_.push_back(std::move(s));
    return GetAnzahl();
  }
  bool insert(uint16_t pos, Slot s) {
    FP_ASSERT(pos >= 1 && pos <= items_.size() + 1, ie_IndexAusserhalb);
    if (IstVoll()) return false;
    items_.insert(items_.begin() + (pos - 1), std::move(s));
    return true;
  }
  bool grow(uint16_t n) {
    if (items_.size() + n > MaxListenEintraege) return false;
    items_.resize(items_.size() + n);
    return true;
  }

  std::vector<Slot> items_;
};

}  // namespace fp_detail

// A comparison for Sort: negative when a comes before b, 0 when equal, positive after.
template <class T>
using VergleichsFunktion = std::function<int(const T &a, const T &b)>;

// Ordered list of references; it does not own what it refers to. Empty entries
// (from Grow) are nullptr.
template <class T>
class TDynArray : public fp_detail::TListe<T *> {
  using Basis = fp_detail::TListe<T *>;

 public:
  T *Get(uint16_t i) const { return this->items_[this->idx(i)]; }
  void Set(uint16_t i, T *p) { this->items_[this->idx(i)] = p; }
  // Position of the new entry, 0 when the list is full.
  uint16_t Append(T *p) { return this->append(p); }
  // Inserts at pos 1..count+1; the entries from pos on move up.
  bool Insert(uint16_t pos, T *p) { return this->insert(pos, p); }
  // Appends n empty entries.
  bool Grow(uint16_t n) { return this->grow(n); }
  // Position of the first entry referring to p, 0 when there is none.
  uint16_t IndexOf(const T *p) const {
    for (std::size_t i = 0; i < this->items_.size(); ++i)
      if (this->items_[i] == p) return static_cast<uint16_t>(i + 1);
    return 0;
  }
  // Removes the first entry referring to p; false when there is none.
  bool Remove(const T *p) {
    const uint16_t i = IndexOf(p);
    if (i == 0) return false;
    this->Delete(i);
    return true;
  }
  // Stable sort; the comparison receives the references (possibly nullptr).
  void Sort(const VergleichsFunktion<const T *> &vergleich) {
    std::stable_sort(this->items_.begin(), this->items_.end(),
                     [&](const T *a, const T *b) { return vergleich(a, b) < 0; });
  }
};

// Ordered list that owns its objects and destroys them with itself or on Delete.
template <class T>
class TObjArray : public fp_detail::TListe<std::unique_ptr<T>> {
 public:
  T *Get(uint16_t i) const { return this->items_[this->idx(i)].get(); }
  // Replaces the object at i (the old one is destroyed).
  void Set(uint16_t i, std::unique_ptr<T> p) { this->items_[this->idx(i)] = std::move(p); }
  // Position of the new entry, 0 when the list is full (the object is then destroyed).
  uint16_t Append(std::unique_ptr<T> p) { return this->append(std::move(p)); }
  bool Insert(uint16_t pos, std::unique_ptr<T> p) { return this->insert(pos, std::move(p)); }
  bool Grow(uint16_t n) { return this->grow(n); }
  // Removes the object at i from the list and hands it to the caller.
  std::unique_ptr<T> Extract(uint16_t i) {
    std::unique_ptr<T> p = std::move(this->items_[this->idx(i)]);
    this->Delete(i);
    return p;
  }
  uint16_t IndexOf(const T *p) const {
    for (std::size_t i = 0; i < this->items_.size(); ++i)
      if (this->items_[i].get() == p) return static_cast<uint16_t>(i + 1);
    return 0;
  }
  void Sort(const VergleichsFunktion<const T *> &vergleich) {
    std::stable_sort(
        this->items_.begin(), this->items_.end(),
        [&](const std::unique_ptr<T> &a, const std::unique_ptr<T> &b) { return vergleich(a.get(), b.get()) < 0; });
  }
};

// Ordered list owning fixed-size records by value.
template <class R>
class TRecordArray : public fp_detail::TListe<R> {
 public:
  R &Get(uint16_t i) { return this->items_[this->idx(i)]; }
  const R &Get(uint16_t i) const { return this->items_[this->idx(i)]; }
  // The record at i, nullptr for 0 or a position above the count.
  R *GetRec(uint16_t i) { return this->GueltigePosition(i) ? &this->items_[i - 1] : nullptr; }
  const R *GetRec(uint16_t i) const { return this->GueltigePosition(i) ? &this->items_[i - 1] : nullptr; }
  void Set(uint16_t i, const R &r) { this->items_[this->idx(i)] = r; }
  uint16_t Append(const R &r) { return this->append(r); }
  bool Insert(uint16_t pos, const R &r) { return this->insert(pos, r); }
  // Appends n zero-filled records.
  bool Grow(uint16_t n) { return this->grow(n); }
  void Sort(const VergleichsFunktion<R> &vergleich) {
    std::stable_sort(this->items_.begin(), this->items_.end(),
                     [&](const R &a, const R &b) { return vergleich(a, b) < 0; });
  }
};

// Ordered list owning texts (Windows-1252 byte strings without a zero inside).
class TPCharArray : public fp_detail::TListe<std::string> {
 public:
  const std::string &Get(uint16_t i) const { return items_[idx(i)]; }
  void Set(uint16_t i, std::string_view s) { items_[idx(i)] = std::string(s); }
  uint16_t Append(std::string_view s) { return append(std::string(s)); }
  bool Insert(uint16_t pos, std::string_view s) { return insert(pos, std::string(s)); }
  bool Grow(uint16_t n) { return grow(n); }
  void Sort(const VergleichsFunktion<std::string> &vergleich);

  // Replaces the contents by the lines of text. A line ends at CR LF, at a lone CR
  // or at a lone LF; the empty text is one empty line, and a text ending in a line
  // break has an empty last line. False when the text has more lines than a list
  // may hold (the list then keeps the first MaxListenEintraege lines).
  bool SetText(std::string_view text);
  // The lines joined with CR LF (no line break after the last one).
  std::string GetText() const;
};

// A grid of records, cell (x, y) at position x + y * width, both 0-based.
template <class R>
class TZweiDimArray {
 public:
  // Whether a grid of x by y cells may be made (at most MaxListenEintraege cells).
  static bool GroesseErlaubt(std::size_t x, std::size_t y) { return x * y <= MaxListenEintraege; }
  TZweiDimArray(uint16_t x, uint16_t y) : x_(x), y_(y) {
    FP_ASSERT(GroesseErlaubt(x, y), ie_GitterZuGross);
    data_.resize(static_cast<std::size_t>(x) * y);
  }
  uint16_t GetXDim() const { return x_; }
  uint16_t GetYDim() const { return y_; }
  bool InGitter(std::size_t x, std::size_t y) const { return x < x_ && y < y_; }
  const R &Get(uint16_t x, uint16_t y) const { return data_[pos(x, y)]; }
  R &Get(uint16_t x, uint16_t y) { return data_[pos(x, y)]; }
  void Set(uint16_t x, uint16_t y, const R &r) { data_[pos(x, y)] = r; }

 private:
  std::size_t pos(std::size_t x, std::size_t y) const {
    FP_ASSERT(InGitter(x, y), ie_GitterAusserhalb);
    return x + y * x_;
  }
  uint16_t x_, y_;
  std::vector<R> data_;
};
