/*
 * Forwards entries to a recursive mutex and ties one entry to the lifetime of a CritSecLock.
 */
#include "support/crit_sec.h"

#include "support/assertion.h"

CritSec::CritSec() = default;
CritSec::~CritSec() = default;

void CritSec::Enter() {
    section.lock();
}

void CritSec::Leave() {
    section.unlock();
}

CritSecLock::CritSecLock(CritSec* cs) : cs(cs) {
    UZ_ASSERT(cs);
    cs->Enter();
}

CritSecLock::~CritSecLock() {
    cs->Leave();
}
