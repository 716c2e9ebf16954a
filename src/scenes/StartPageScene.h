#pragma once

// The home page scene "StartPage".
void BuildStartPage();
