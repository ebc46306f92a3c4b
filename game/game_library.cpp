// Anchor for the game library; the game components live in game/ drag/ levels/ ui/ audio/ services/.
namespace snapfit { int gameLibraryAnchor = 0; }
