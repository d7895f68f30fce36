/*
 * Pure geometry for turning the assembled lock: `sweep` measures the pointer's signed turn round
 * the centre, and `turnStep` limits how far the lock follows in a frame. `reach` and `reaches`
 * decide when a step angle of the sequence counts as reached, and `swingStart` with `swingBack`
 * return the lock to 0. None of these functions keeps any state, and every limit comes from the
 * record.
 */
#include "game/minigames/spirit_lock/LockTurn.h"

#include <algorithm>
#include <cmath>

boost::optional<float> LockTurn::sweep(const Gamecore::Minigames::Puzzles::SpiritLock::Minigame& record,
                                       Point centre, float radius, Point last, Point p)
{
    const float vx = p.x - centre.x;
    const float vy = p.y - centre.y;
    const float d = std::sqrt(vx * vx + vy * vy);
    // The negated test also refuses NaN. With radius 100 and ratios 0.3 and 1.0, distances from 30
    // to 100 are accepted.
    if (!(d >= record.minRadiusRatio * radius && d <= record.maxRadiusRatio * radius))
        return boost::none;
    const float ux = last.x - centre.x;
    const float uy = last.y - centre.y;
    const float e = std::sqrt(ux * ux + uy * uy);
    // A point on the centre gives no direction.
    if (!(d > 0.0f) || !(e > 0.0f))
        return boost::none;
    // The cosine of the angle between the two directions; it must stay above
    // cos(maxAngleDifference).
    const float c = (ux * vx + uy * vy) / (d * e);
    if (!(c > std::cos(record.maxAngleDifference)))
        return boost::none;
    // The cross product gives the turn's direction; with y pointing down, a positive value is
    // clockwise on screen.
    const float sign = ux * vy - uy * vx > 0.0f ? 1.0f : -1.0f;
    // Rounding can push the cosine past ±1, and acos would then return NaN.
    return sign * std::acos(std::max(-1.0f, std::min(1.0f, c)));
}

boost::optional<float> LockTurn::turnStep(const Gamecore::Minigames::Puzzles::SpiritLock::Minigame& record, float pending,
                         float applied, double seconds)
{
    const float diff = pending - applied;
    // Differences too small to act on are refused: a minimum of 0.01 refuses 0.005.
    if (!(std::fabs(diff) >= record.minAngleDifference))
        return boost::none;
    const float most = static_cast<float>(record.turnVelocity * seconds);
    // With a velocity of 2 rad/s and a 0.016 s frame, the limit is 0.032, so a difference of 0.5
    // is turned by only 0.032.
    return std::max(-most, std::min(most, diff));
}

float LockTurn::reach(const Gamecore::Minigames::Puzzles::SpiritLock::Minigame& record)
{
    // With a minimum of 0.01 the start is 0.0524 + 0.01 = 0.0624; steps at 0.5 then 0.2 give 0.125
    // and 0.075, so 0.0624 is kept.
    float most = handReach + record.minAngleDifference;
    float previous = 0.0f;
    for (const Gamecore::Minigames::Puzzles::SpiritLock::Step& step : record.sequence)
    {
        most = std::min(most, std::fabs(step.angle - previous) * 0.25f);
        previous = step.angle;
    }
    return most;
}

bool LockTurn::reaches(const Gamecore::Minigames::Puzzles::SpiritLock::Minigame& record, float previous,
                       float target, float angle)
{
    const float most = reach(record);
    // The direction comes from previous against target: from 0 towards 0.5 with a reach of 0.0624,
    // any angle >= 0.4376 counts.
    return (previous < target && angle >= target - most) || (previous > target && angle <= target + most);
}

float LockTurn::swingStart(float angle)
{
    // NaN and infinity turn into 0.
    if (!std::isfinite(angle))
        return 0.0f;
    // Whole turns at once: a huge angle would take ever so many subtractions.
    if (angle >= fullTurn || angle <= -fullTurn)
        angle = std::fmod(angle, fullTurn);
    while (angle >= fullTurn)
        angle -= fullTurn;
    while (angle <= -fullTurn)
        angle += fullTurn;
    return angle;
}

float LockTurn::swingBack(float angle, float velocity, double seconds)
{
    // The step never exceeds |angle|, so the lock cannot overshoot 0. For example, 0.3 at 4 rad/s
    // over 0.05 s becomes 0.1, which is not below the snap, so the next frame reaches 0.
    const float step = std::max(0.0f, std::min(std::fabs(angle), static_cast<float>(velocity * seconds)));
    angle = angle > 0.0f ? angle - step : angle + step;
    if (std::fabs(angle) < snapAngle)
        angle = 0.0f;
    return angle;
}
