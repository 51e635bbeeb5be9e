; Bahnhofsdatenbank der Beispielanlage aus dem Handbuch ("Erste Schritte"):
;
;   Altstadt - Brunnhof - Dorfmühle - Eichenau     (Hauptbahn)
;   Dorfmühle - Forsthaus - Grünwald               (Nebenbahn)

BAHNHOF 1 Altstadt Altst
EIGNER Stammtisch Kleinbahn
STRECKEN 1
REGLERFARBEN 5
INFO Kopfbahnhof, Anfang der Hauptbahn.
GLEIS 1 180
GLEIS 2 180
GLEIS Ladegleis 80

BAHNHOF 2 Brunnhof Brnhf
EIGNER Stammtisch Kleinbahn
STRECKEN 2
REGLERFARBEN 5
INFO Kreuzungsbahnhof.
GLEIS 1 160
GLEIS 2 160

BAHNHOF 3 Dorfmühle Drfm
EIGNER Stammtisch Kleinbahn
STRECKEN 3
REGLERFARBEN 5
INFO Abzweig der Nebenbahn nach Grünwald.
GLEIS 1 170
GLEIS 2 170
GLEIS 3 110

BAHNHOF 4 Eichenau Eichn
EIGNER Stammtisch Kleinbahn
STRECKEN 1
REGLERFARBEN 5
INFO Endbahnhof der Hauptbahn.
GLEIS 1 150
GLEIS 2 150

BAHNHOF 5 Forsthaus Forst
EIGNER Stammtisch Kleinbahn
STRECKEN 2
REGLERFARBEN 4
INFO Haltepunkt an der Nebenbahn.
GLEIS 1 90

BAHNHOF 6 Grünwald Grnwd
EIGNER Stammtisch Kleinbahn
STRECKEN 1
REGLERFARBEN 4
INFO Endbahnhof der Nebenbahn.
GLEIS 1 100
GLEIS 2 80
