// The event loop of a program without a toolkit, on each system.
#pragma once

#ifdef _WIN32
#include "system/windows/windows_event_loop.h"
using ProgramEventLoop = WindowsEventLoop;
#else
#include "system/poll_event_loop.h"
using ProgramEventLoop = PollEventLoop;
#endif
