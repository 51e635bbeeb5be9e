// The model clock of an operating session: model time runs at a ratio of 1:1 to
// 1:12 against real time. Model time is always computed from the real time
// since the last start, never summed up per tick, so timer jitter cannot make it
// drift. It runs on past midnight (00:00 follows 23:59). Qt-free; messages are
// UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace betrieb {

inline constexpr int64_t MsProMinute = 60'000;
inline constexpr int64_t MsProTag = 1440 * MsProMinute;
inline constexpr double MinVerhaeltnis = 1.0, MaxVerhaeltnis = 12.0;

// A monotonic real-time source in milliseconds.
class TZeitquelle {
 public:
  virtual ~TZeitquelle() = default;
  virtual int64_t JetztMs() const = 0;
};

// The system's steady clock.
class TSystemZeit : public TZeitquelle {
 public:
  int64_t JetztMs() const override;
};

// A source moved by hand (tests, benchmarks).
class TStellbareZeit : public TZeitquelle {
 public:
  int64_t JetztMs() const override { return ms_; }
  void Vorruecken(int64_t ms) { ms_ += ms; }

 private:
  int64_t ms_ = 0;
};

// "HH:MM" of a model time of day in minutes; "HH:MM:SS" from milliseconds.
std::string UhrzeitText(int minuten);
std::string UhrzeitTextSekunden(int64_t ms);
// "1:4,5", "1:12".
std::string VerhaeltnisText(double v);

// A time of day "H:MM" or "HH:MM" (also "HH.MM"), 00:00..23:59; nullopt and *fehler
// (UTF-8) otherwise.
std::optional<int> UhrzeitLesen(std::string_view text, std::string *fehler);
// A ratio "4", "4,5", "4.5" or "1:4,5" within 1..12; nullopt and *fehler otherwise.
std::optional<double> VerhaeltnisLesen(std::string_view text, std::string *fehler);
// The checks of the two values themselves.
bool VerhaeltnisGueltig(double v, std::string *fehler);
bool StartzeitGueltig(int minuten, std::string *fehler);

class TModellUhr {
 public:
  explicit TModellUhr(const TZeitquelle &quelle);
  // Another real-time source (which must outlive the clock); the model time stays.
  void SetZeitquelle(const TZeitquelle &quelle);

  // Start time in minutes after midnight (0..1439) and ratio; refused values
  // leave the clock as it was. A new ratio keeps the current model time.
  bool SetStartzeit(int minuten, std::string *fehler = nullptr);
  bool SetVerhaeltnis(double v, std::string *fehler = nullptr);
  int Startzeit() const { return start_; }
  double Verhaeltnis() const { return verh_; }

  // Runs from the start time.
  void Starten();
  // Stops at the current model time; Fortsetzen runs on from there.
  void Anhalten();
  void Fortsetzen();
  // Stopped, back at the start time, not started.
  void Zuruecksetzen();
  // Puts the clock to a time of day (0..1439), running or not.
  bool Stellen(int minuten, std::string *fehler = nullptr);

  bool Laeuft() const { return laeuft_; }
  // Started and not reset since (running or paused).
  bool Aktiv() const { return aktiv_; }

  // The model time of day in milliseconds, 0..MsProTag - 1.
  int64_t ModellMs() const;
  // The model minute of the day, 0..1439.
  int Minute() const { return static_cast<int>(ModellMs() / MsProMinute); }
  // Real milliseconds until the model minute changes (at least 1); -1 when stopped.
  int64_t MsBisNaechsteMinute() const;

 private:
  const TZeitquelle *quelle_;
  int start_ = 0;
  double verh_ = 1.0;
  bool laeuft_ = false, aktiv_ = false;
  int64_t basisModell_ = 0;  // model ms at basisReal_
  int64_t basisReal_ = 0;
};

}  // namespace betrieb
