// The SDL front end library must not be empty while its sources are being written.
namespace eng::sdl { int placeholderSymbol = 0; }
