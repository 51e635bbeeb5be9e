/*
 * Stacks procedures and takes each off before running it, so that it may register more.
 */
#include "exitprocs.h"

#include <utility>

void TExitProcListe::RegisterExitProc(std::function<void()> proc) { Procs.push_front(std::move(proc)); }

void TExitProcListe::Terminater() {
  while (!Procs.empty()) {
    std::function<void()> proc = std::move(Procs.front());
    Procs.pop_front();
    if (proc) proc();
  }
}
