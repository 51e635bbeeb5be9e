// The library's exit procedures, run when it is unloaded.
#pragma once

#include <functional>
#include <list>

class TExitProcListe {
 public:
  // Adds a procedure in front of the list.
  void RegisterExitProc(std::function<void()> proc);
  // Runs the list from the front (the last registered first) and empties it. A
  // procedure registered while the list runs runs, too.
  void Terminater();
  bool IstLeer() const { return Procs.empty(); }

 private:
  std::list<std::function<void()>> Procs;
};
