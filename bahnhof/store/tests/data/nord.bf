; Nordstrecke, Stand Herbst
BAHNHOF 7 Bergstadt
EIGNER Modulgruppe Nord ; Verein
STRECKEN 3
INFO Durchgangsbahnhof mit Lokschuppen
INFO
info  Kreuzungsbahnhof
gleis 1 120
GLEIS 2 115
GLEIS Ladegleis

BAHNHOF 3 Adorf Adf
REGLERFARBEN 4
STRECKEN 1

bahnhof Kleinwalden_Hp
reglerfarben 3
GLEIS Gl_1 60
