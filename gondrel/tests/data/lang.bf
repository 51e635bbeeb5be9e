BAHNHOF 1 Neustadt_an_der_Weinstraße_Süd NstWSd
EIGNER Modellbahnfreunde Obermoorbach
STRECKEN 3
REGLERFARBEN 4
INFO Lang
GLEIS Durchgangsgleis_am_Hausbahnsteig_West 240
GLEIS 2
