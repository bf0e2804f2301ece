#pragma once
// The fade of a space gadget's white veil: a level (the veil's constant alpha, 0..255) that
// timer ticks move step by step.
//
// Pure arithmetic; the gadget owns one, starts its timer when an operation answers true and
// kills it when Tick answers false. Used on the gadget's own (user-interface) thread only.
//
// The first paint fades the veil in from kStartLevel to the normal level; highlighting sets
// the resting level directly (70 highlighted, 100 normal), so every block that is not
// selected shows the same veil whether or not it was ever selected.
namespace hvdv {

class CFadeAnimation {
public:
    static constexpr int kStartLevel = 170;
    static constexpr int kDefaultSteps = 8;
    static constexpr int kNormalLevel = 100;
    static constexpr int kHighlightLevel = 70;

    int Level() const { return m_level; }
    int Step() const { return m_step; }
    int StepsLeft() const { return m_stepsLeft; }
    bool Running() const { return m_step != 0; }

    // The first paint's fade; answers whether the timer must run. Only the first call fades.
    bool FirstPaint();

    // Fade towards (100 - percent) x 2.55: steps given, or 16 in mode 0 and 8 in mode 1; the
    // step is rounded up in mode 0 and down in mode 1. Answers whether the timer must run
    // (a step that rounds to 0 starts nothing).
    bool StartFade(int percent, int mode, int steps);

    // One timer tick; answers whether the fade goes on.
    bool Tick();

    // Sets the level at once and ends a running fade.
    void SetLevel(int level);

private:
    void Stop();

    int m_level = kStartLevel;
    int m_target = 0;
    int m_step = 0;
    int m_stepsLeft = 0;
    bool m_firstPaint = true;
};

} // namespace hvdv
