// Box2D times each stage of its step and every time-of-impact search for its profile,
// reading the clock each time: about a tenth of a busy battle's frame. Nothing reads that
// profile, so the timer is defined here without a clock. The library reaches its timer
// through the dynamic linker, which finds this definition first; b2World::GetProfile then
// reads zero.
#include <box2d/b2_timer.h>

b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const { return 0.0f; }
