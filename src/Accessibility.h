#pragma once

// What assistive technology learns about the program's own kinds of control,
// beyond what Qt tells it by itself:
// - a clickable picture or link is a button or link with a "press" action;
// - a selector is named after its label (Qt names it by its value on Unix);
// - a tab page is a panel named after its tab, so moving into another page
//   (Ctrl+Tab) announces the page.

namespace voltaro {

// Installs the interfaces above for the whole application; once is enough.
void InstallAccessibleInterfaces();

} // namespace voltaro
