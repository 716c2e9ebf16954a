#pragma once

// The skybolt program: parses the command line, sets up the backend, runs the loop.
int RunApp(int argc, char** argv);
