; Demo-Bahnhofsdatenbank der Fahrplan-Software
; Anlage "Lindenhafen - Steinhaldenburg" mit Nebenbahn nach Quellental:
;
;   Lindenhafen Hbf - Schilfwiesen - Kesselbrunn - Krähenfurt - Tannweiler -
;   Haselgrund - Obermoorbach - Steinhaldenburg          (Hauptstrecke)
;   Krähenfurt - Wiesenkamp - Birkenhöhe Hp - Quellental  (Nebenbahn)
;
; Danach weitere Bahnhöfe aus den Modulen der Vereine.
; Längen: Nutzlänge in cm (Baugröße H0).

BAHNHOF 1 Lindenhafen_Hbf LHf
EIGNER MEC Lindenhafen e.V.
STRECKEN 1
REGLERFARBEN 5
INFO Kopfbahnhof am Hafen, Endpunkt der Hauptstrecke.
INFO Bahnsteiggleise 1 bis 5, dahinter Lokschuppen und Hafengleis.
GLEIS Gleis_1 240
GLEIS Gleis_2 240
GLEIS Gleis_3 220
GLEIS Gleis_4 200
GLEIS Gleis_5 180
GLEIS Hafengleis 150
GLEIS Lokschuppen 90
GLEIS Abstellgleis 160

BAHNHOF 2 Schilfwiesen Schlfw
EIGNER MEC Lindenhafen e.V.
STRECKEN 2
REGLERFARBEN 4
INFO Kleiner Durchgangsbahnhof mit Ladegleis.
GLEIS 1 180
GLEIS 2 175
GLEIS Ladegleis 70

BAHNHOF 3 Kesselbrunn Kslbrn
EIGNER Eisenbahnfreunde Kesselbrunn
STRECKEN 2
REGLERFARBEN 5
INFO Kreuzungsbahnhof mit Brauerei-Anschluss.
INFO Die Brauerei wird nur werktags bedient.
GLEIS 1 210
GLEIS 2 205
GLEIS 3 160
GLEIS Brauerei 80

BAHNHOF 4 Krähenfurt Krhnf
EIGNER Modulgruppe Nord
STRECKEN 3
REGLERFARBEN 5
INFO Abzweigbahnhof: hier beginnt die Nebenbahn nach Quellental.
INFO Gleis 5 ist das Bahnsteiggleis der Nebenbahn.
GLEIS 1 230
GLEIS 2 230
GLEIS 3 190
GLEIS 4 185
GLEIS 5 120
GLEIS Güterschuppen 75

BAHNHOF 5 Tannweiler Tnnwlr
EIGNER Modulgruppe Nord
STRECKEN 2
REGLERFARBEN 4
INFO Durchgangsbahnhof im Wald, Holzverladung.
GLEIS 1 195
GLEIS 2 190
GLEIS Holzladegleis 110

BAHNHOF 6 Haselgrund Hslgrd
EIGNER Stammtisch Haselgrund
STRECKEN 2
REGLERFARBEN 3
INFO Haltepunkt mit Ausweichgleis.
INFO Nur kurze Züge kreuzen hier.
GLEIS 1 150
GLEIS 2 145

BAHNHOF 7 Obermoorbach Obrmb
EIGNER Stammtisch Haselgrund
STRECKEN 2
REGLERFARBEN 4
INFO Kreuzungsbahnhof mit Stellwerk "Of".
GLEIS 1 200
GLEIS 2 200
GLEIS 3 140

BAHNHOF 8 Steinhaldenburg Sthb
EIGNER Eisenbahnclub Steinhalden
STRECKEN 1
REGLERFARBEN 5
INFO Endbahnhof der Hauptstrecke mit Betriebswerk.
INFO Drehscheibe für Dampflokomotiven.
INFO Gleise 6 und 7 sind Abstellgleise.
GLEIS 1 250
GLEIS 2 250
GLEIS 3 230
GLEIS 4 210
GLEIS 5 170
GLEIS 6 160
GLEIS 7 140

BAHNHOF 9 Wiesenkamp Wsnkmp
EIGNER Freundeskreis Nebenbahn
STRECKEN 2
REGLERFARBEN 3
INFO Unterwegsbahnhof der Nebenbahn mit Milchrampe.
GLEIS 1 110
GLEIS 2 100
GLEIS Milchrampe 40

BAHNHOF 10 Birkenhöhe_Hp Brknh
EIGNER Freundeskreis Nebenbahn
STRECKEN 2
REGLERFARBEN 3
INFO Haltepunkt ohne Weichen.
GLEIS 1 90

BAHNHOF 11 Quellental Qlltl
EIGNER Freundeskreis Nebenbahn
STRECKEN 1
REGLERFARBEN 3
INFO Endbahnhof der Nebenbahn mit Umsetzgleis.
INFO Kleiner Lokschuppen für die Tenderlok.
GLEIS 1 120
GLEIS Umsetzgleis 115
GLEIS Lokschuppen 45

BAHNHOF 12 Distelhof Dstlhf
EIGNER Modulgruppe Süd
STRECKEN 2
REGLERFARBEN 4
INFO Landbahnhof mit Viehrampe.
GLEIS 1 170
GLEIS 2 165
GLEIS Viehrampe 60

BAHNHOF 13 Rabenstieg Rbnstg
EIGNER Modulgruppe Süd
STRECKEN 2
REGLERFARBEN 5
INFO Steigungsstrecke; Schiebelok wartet auf Gleis 3.
GLEIS 1 185
GLEIS 2 180
GLEIS 3 95

BAHNHOF 14 Lerchenbühl Lrchnb
EIGNER Modulgruppe Süd
STRECKEN 3
REGLERFARBEN 5
INFO Trennungsbahnhof zweier Modulstrecken.
INFO Gleis 4 für Güterzüge mit Überlänge.
GLEIS 1 220
GLEIS 2 215
GLEIS 3 200
GLEIS 4 260
GLEIS Ladestraße 90

BAHNHOF 15 Kupferhammer_Werk KpfW
EIGNER Eisenbahnfreunde Kesselbrunn
STRECKEN 1
REGLERFARBEN 3
INFO Werksbahnhof des Kupferhammers, Übergabe an die Werkslok.
GLEIS Übergabe 130
GLEIS Werkgleis_1 85
GLEIS Werkgleis_2 85

BAHNHOF 16 Fuchsenmühle Fchsnm
EIGNER Spur-Null-Stammtisch
STRECKEN 2
REGLERFARBEN 3
INFO Haltepunkt an der Mühle.
GLEIS 1 100

BAHNHOF 17 Wolkenhain Wlknhn
EIGNER Eisenbahnclub Steinhalden
STRECKEN 2
REGLERFARBEN 4
INFO Ausflugsbahnhof, im Sommer mit Sonderzügen.
INFO Langer Bahnsteig an Gleis 1.
GLEIS 1 240
GLEIS 2 200

BAHNHOF 18 Heidekrug_West HdkW
EIGNER Modulgruppe Nord
STRECKEN 2
REGLERFARBEN 4
INFO Kreuzungsbahnhof in der Heide.
GLEIS 1 190
GLEIS 2 190
GLEIS Ladegleis 65

BAHNHOF 19 Eichelsried Eichr
EIGNER Stammtisch Haselgrund
STRECKEN 2
REGLERFARBEN 3
INFO Kleiner Bahnhof mit Sägewerk.
INFO Das Sägewerk hat ein eigenes Anschlussgleis.
GLEIS 1 140
GLEIS 2 130
GLEIS Sägewerk 70

BAHNHOF 20 Brombeerhausen Brmbrh
EIGNER Freundeskreis Nebenbahn
STRECKEN 1
REGLERFARBEN 3
INFO Stumpfgleis-Endpunkt einer Schmalspurlinie.
GLEIS 1 80
GLEIS 2 60

BAHNHOF 21 Nebelsee Nblse
EIGNER Modulgruppe Süd
STRECKEN 2
REGLERFARBEN 5
INFO Bahnhof am See mit Ausflugsverkehr.
GLEIS 1 210
GLEIS 2 205
GLEIS 3 150
GLEIS 4 150

BAHNHOF 22 Sonnwendtal Snnwdt
EIGNER Eisenbahnclub Steinhalden
STRECKEN 2
REGLERFARBEN 4
INFO Talbahnhof vor dem Tunnel.
INFO Einfahrt aus Richtung Tunnel nur mit Vorsignal.
GLEIS 1 175
GLEIS 2 170

BAHNHOF 23 Mergelsbach Mrglsb
EIGNER MEC Lindenhafen e.V.
STRECKEN 2
REGLERFARBEN 5
INFO Güterbahnhof mit Zementwerk.
INFO Die Zementzüge sind bis zu 230 cm lang.
GLEIS 1 235
GLEIS 2 235
GLEIS 3 190
GLEIS Zementwerk_1 120
GLEIS Zementwerk_2 120

BAHNHOF 24 Glockenwiese_Hp Glckw
EIGNER Spur-Null-Stammtisch
STRECKEN 2
REGLERFARBEN 3
INFO Haltepunkt, Bedarfshalt.
GLEIS 1 85

BAHNHOF 25 Dachsbau Dchsb
EIGNER Modulgruppe Nord
STRECKEN 3
REGLERFARBEN 5
INFO Dreieck-Bahnhof im Modulkreis der Gruppe Nord.
INFO Gleis 3 und 4 gehören zur Verbindungskurve.
GLEIS 1 205
GLEIS 2 200
GLEIS 3 160
GLEIS 4 155

BAHNHOF 26 Ginsterhöh Gnstrh
EIGNER Spur-Null-Stammtisch
STRECKEN 2
REGLERFARBEN 4
INFO Bergbahnhof auf der Höhe, Spitzkehre.
GLEIS 1 130
GLEIS 2 125
GLEIS Spitzkehre 95

BAHNHOF 27 Ulmenstadt_Gbf UlmG
EIGNER Eisenbahnfreunde Kesselbrunn
STRECKEN 2
REGLERFARBEN 5
INFO Rangierbahnhof der Eisenbahnfreunde.
INFO Ablaufberg mit vier Richtungsgleisen.
GLEIS Einfahrgleis 250
GLEIS Richtung_1 180
GLEIS Richtung_2 180
GLEIS Richtung_3 170
GLEIS Richtung_4 170
GLEIS Ausfahrgleis 250
