// Failure-path tests log on purpose: their lines are kept and shown only when a test fails.
#include "support/FailureLog.h"
