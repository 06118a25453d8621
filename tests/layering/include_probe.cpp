// Includes one header, named by the build, in one library's context.
#include PROBE_HEADER
