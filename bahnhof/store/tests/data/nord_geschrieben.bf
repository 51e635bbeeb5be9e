BAHNHOF 1 Bergstadt Brgstd
EIGNER Modulgruppe Nord
STRECKEN 3
REGLERFARBEN 5
INFO Durchgangsbahnhof mit Lokschuppen
INFO
INFO Kreuzungsbahnhof
GLEIS 1 120
GLEIS 2 115
GLEIS Ladegleis
BAHNHOF 2 Adorf Adf
STRECKEN 1
REGLERFARBEN 4
BAHNHOF 3 Kleinwalden_Hp Klnwld
STRECKEN 2
REGLERFARBEN 3
GLEIS Gl_1 60
