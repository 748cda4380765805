# The data files the package installs into share/uzovar, relative to data/:
# named one by one, so that nothing a run from data/ left there (logs,
# screenshots, a recording's frames/ folder) is ever shipped. A new data
# file needs a line here.
set(UZ_INSTALLED_DATA_FILES
  font.bmp
  texture.bmp
  ConsoleData/Font.bmp
  WorldData/Background/stars_512.bmp
  WorldData/Background/sun_512.bmp
  WorldData/Sky/duskbk.tga
  WorldData/Sky/duskdn.tga
  WorldData/Sky/duskft.tga
  WorldData/Sky/dusklf.tga
  WorldData/Sky/duskrt.tga
  WorldData/Sky/duskup.tga
)
