#ifndef UZ_SUPPORT_CRIT_SEC_H
#define UZ_SUPPORT_CRIT_SEC_H

#include <mutex>

// A mutual-exclusion lock that the thread holding it may enter again: each
// Enter must be matched by one Leave from the same thread.
class CritSec {
  public:
    CritSec();
    ~CritSec();

    CritSec(const CritSec&) = delete;
    CritSec& operator=(const CritSec&) = delete;

    // Blocks until this thread holds the section (at once when it already
    // does: entries are counted).
    void Enter();
    // Gives back one entry; the section is free when every entry is left.
    void Leave();

  private:
    std::recursive_mutex section;
};

// Holds a CritSec for its own lifetime: construction enters the section and
// destruction leaves it, so every way out of a block releases the lock.
class CritSecLock {
  public:
    // cs must not be null (asserted); it must outlive the lock.
    explicit CritSecLock(CritSec* cs);
    ~CritSecLock();

    CritSecLock(const CritSecLock&) = delete;
    CritSecLock& operator=(const CritSecLock&) = delete;

    CritSec* cs;
};

#endif
