#pragma once

class Report;

// Registers every scene of the game with its build index.
void RegisterScenes();
// Adds the game's values to the end-of-run report.
void WriteGameReport(Report& report);
