#pragma once

class StormController;

// The storm controller and its one strike, shown again and again: a bolt across the
// screen between two clouds, its collider on only for the flash.
StormController* BuildStorm();
