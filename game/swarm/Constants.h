#pragma once
// The gameplay constants shared by the swarm, the track and level building.

/// World units, seconds and degrees; the track runs along +z with its centre line at x = 0.
struct Constants {
    /// Width of the track.
    static constexpr float TRACK_WIDTH = 20;
    /// Farthest a ball may be steered from the centre line; the side walls stand at ±this x.
    static constexpr float TRACK_HALF_WIDTH = TRACK_WIDTH * 0.5f;
    /// Forward speed of the swarm, units per second; also the balls' slide speed at the finish.
    static constexpr float MOVE_SPEED = 19;
    /// Acceleration given to the giant ball for one physics step when it is shot.
    static constexpr float GIANT_BALL_ACCELERATION = 5000;
    /// Half the aim range of the giant ball, degrees either side of straight ahead.
    static constexpr float AIM_HALF_ANGLE = 30;
    /// Radius of a swarm ball; the height of a grounded ball's centre.
    static constexpr float BALL_RADIUS = 0.5f;
};
