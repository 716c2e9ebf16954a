/*
 * Defines the one clock state behind all the Time accessors.
 */
#include "platform/core/Time.h"

Time::State Time::state;
