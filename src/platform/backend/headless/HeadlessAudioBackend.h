#pragma once
// The headless audio backend is the audio system's own default and lives beside it.
#include "platform/audio/HeadlessAudioBackend.h"
