// Draws the sample picture the demo renders: a small, deterministic landscape
// of smooth gradients (sky, sun, hills, water) with every hue the wheel holds.
//   sample_image <out.png> [width height]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "tools/image_io/png_file.h"

namespace {

using zt1::tools::rgba_image;

float mix(float a, float b, float t) { return a + (b - a) * t; }
float smooth(float e0, float e1, float x)
{
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

void shade(float u, float v, float* p)
{
    // Sky: deep blue at the top to a warm horizon.
    float r = mix(0.10f, 0.98f, std::pow(v / 0.55f, 1.6f));
    float g = mix(0.22f, 0.62f, std::pow(v / 0.55f, 1.3f));
    float b = mix(0.55f, 0.42f, v / 0.55f);
    // Sun with a soft glow.
    const float d = std::hypot(u - 0.68f, (v - 0.40f) * 0.75f);
    const float glow = std::exp(-d * 9.0f) * 0.8f;
    const float disc = 1.0f - smooth(0.045f, 0.055f, d);
    r = mix(r + glow, 1.0f, disc);
    g = mix(g + glow * 0.75f, 0.93f, disc);
    b = mix(b + glow * 0.35f, 0.70f, disc);
    // Two ranges of hills: violet in the distance, green in front.
    const float far = 0.50f + 0.05f * std::sin(u * 9.0f) + 0.02f * std::sin(u * 23.0f + 1.0f);
    const float near = 0.60f + 0.06f * std::sin(u * 5.0f + 2.0f) + 0.015f * std::sin(u * 31.0f);
    if (v > far) {
        const float t = smooth(far, far + 0.002f, v);
        r = mix(r, 0.42f - 0.2f * (v - far), t);
        g = mix(g, 0.30f, t);
        b = mix(b, 0.52f, t);
    }
    if (v > near) {
        const float t = std::clamp((v - near) / 0.12f, 0.0f, 1.0f);
        r = mix(0.30f, 0.12f, t) + 0.05f * std::sin(u * 40.0f);
        g = mix(0.55f, 0.32f, t);
        b = mix(0.18f, 0.10f, t);
    }
    // Water reflecting the sky, with ripples.
    if (v > 0.72f) {
        const float mirror = 0.72f - (v - 0.72f) * 1.4f;
        float sky[4];
        shade(u + 0.004f * std::sin(v * 180.0f), std::max(mirror, 0.0f), sky);
        const float depth = (v - 0.72f) / 0.28f;
        r = mix(sky[0] * 0.8f, 0.05f, depth);
        g = mix(sky[1] * 0.85f, 0.18f, depth);
        b = mix(sky[2] * 0.9f + 0.05f, 0.30f, depth);
    }
    p[0] = std::clamp(r, 0.0f, 1.0f);
    p[1] = std::clamp(g, 0.0f, 1.0f);
    p[2] = std::clamp(b, 0.0f, 1.0f);
    p[3] = 1.0f;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: sample_image <out.png> [width height]\n");
        return 2;
    }
    const int width = argc == 4 ? std::atoi(argv[2]) : 480;
    const int height = argc == 4 ? std::atoi(argv[3]) : 320;
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "sample_image: width and height must be positive\n");
        return 2;
    }
    try {
        rgba_image picture(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                shade((x + 0.5f) / static_cast<float>(width), (y + 0.5f) / static_cast<float>(height),
                      picture.at(x, y));
        zt1::tools::save_png(argv[1], picture);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sample_image: %s\n", e.what());
        return 1;
    }
    return 0;
}
