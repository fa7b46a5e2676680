//# allFunctionsCalledOnLoad
// The line above asks the browser to compile every function of this script as it streams in, on a
// thread of its own, rather than each on the page's thread at its first call: most of them run during
// the start. It must open the script, so this file comes before everything else in it.
