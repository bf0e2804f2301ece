/*
 * Moves the veil level toward a target by a fixed signed step per tick. The level is clamped to
 * 0..255, and the fade ends at the target or when its step count runs out. A zero step means idle.
 */
#include "CFadeAnimation.h"

namespace hvdv {

bool CFadeAnimation::FirstPaint()
{
    if (!m_firstPaint)
        return false;
    m_firstPaint = false;
    m_target = kNormalLevel;
    m_stepsLeft = kDefaultSteps;
    // From the start level 170 to 100 over 8 steps: 70 / 8 = 8.75, and +0.5 truncates to 9, so
    // each tick subtracts 9.
    m_step = static_cast<int>(static_cast<double>(m_level - m_target) / m_stepsLeft + 0.5);
    if (m_step == 0)
        Stop();
    return m_step != 0;
}

bool CFadeAnimation::StartFade(int percent, int mode, int steps)
{
    // The step below uses this unrounded target: percent 50 gives 127.5, stored as 128.
    const double target = (100 - percent) * 2.55;
    m_target = static_cast<int>(target + 0.5);
    m_stepsLeft = steps > 0 ? steps : (mode == 0 ? 16 : 8);
    double step = (m_level - target) / m_stepsLeft;
    // Level 170, target 127.5: mode 0 over 16 steps gives 2.66 + 0.5, truncated to 3; mode 1 over
    // 8 gives 5.31 - 0.5, truncated to 4.
    step += (mode == 0) ? 0.5 : -0.5;
    m_step = static_cast<int>(step);
    if (m_step == 0)
        Stop();
    return m_step != 0;
}

bool CFadeAnimation::Tick()
{
    if (m_step == 0)
        return false;
    // Computed in int so that a level passing 0 or 255 is clamped, not wrapped.
    int level = m_level - m_step;
    bool end = false;
    if (level < 0) {
        level = 0;
        end = true;
    } else if (level >= 256) {
        level = 255;
        end = true;
    }
    // Never run past the level the fade is heading for.
    if ((m_step > 0 && level <= m_target) || (m_step < 0 && level >= m_target)) {
        level = m_target;
        end = true;
    }
    m_level = level;
    // The fade stops after its last step even when the target was not reached.
    if (--m_stepsLeft <= 0)
        end = true;
    if (end)
        Stop();
    return !end;
}

void CFadeAnimation::SetLevel(int level)
{
    m_level = level < 0 ? 0 : (level > 255 ? 255 : level);
    m_firstPaint = false;
    Stop();
}

void CFadeAnimation::Stop()
{
    m_step = 0;
    m_stepsLeft = 0;
}

} // namespace hvdv
