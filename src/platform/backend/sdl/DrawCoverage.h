#pragma once

// What a frame drew: calls and the viewport pixels they cover (clipped to the viewport),
// blended or not, for the world and the canvas.
struct DrawCoverage {
    int worldCalls = 0;
    int canvasCalls = 0;
    double worldOpaquePixels = 0;
    double worldBlendedPixels = 0;
    double canvasOpaquePixels = 0;
    double canvasBlendedPixels = 0;
    double worldCopiedPixels = 0;  // world pixels drawn unfiltered from rasters made at their size
};
