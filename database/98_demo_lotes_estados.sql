-- More of company 1's demo slaughter days, so that every state of the traced lots screens can
-- be reached by hand (orders 111 to 115; the tests of those screens remove them and keep to
-- the day of 98_demo_lotes.sql):
--   today (closed schedule): receipt 1111 without a GTA on a closed lot, and order 112's lot
--     still open on the same date;
--   tomorrow: receipt 1113 with two lots and its per-lot GTA 513 saved without a lot;
--     GTA 514 open, its receipt with slaughter registrations and no disqualified documents
--     (its lot can be disqualified); GTA 515 disqualified, carrying documents neither
--     slaughtered nor disqualified; order 114's second receipt 1117, on a lot of its own, with
--     open GTA 517 that has room (the destination of a transfer from GTA 514).

INSERT INTO orbex_pec.ordem_compra_gado
  (id_ordem_compra_gado, codigo_empresa, id_propriedade_rural, id_entidade_proprietario, id_linha_producao,
   id_destino_abate, data_emissao) VALUES
  (111, 1, 1, 1, 1, 2, current_date - 6),
  (112, 1, 2, 2, 1, 1, current_date - 6),
  (113, 1, 3, 3, 1, 2, current_date - 5),
  (114, 1, 1, 1, 1, 2, current_date - 5),
  (115, 1, 2, 2, 1, 2, current_date - 4)
ON CONFLICT DO NOTHING;

INSERT INTO orbex_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_entidade_proprietario, data_emissao) VALUES
  (1111, 111, 1, current_date - 2),
  (1112, 112, 2, current_date - 2),
  (1113, 113, 3, current_date - 1),
  (1114, 114, 1, current_date - 1),
  (1115, 115, 2, current_date - 1),
  (1117, 114, 1, current_date - 1)
ON CONFLICT DO NOTHING;

INSERT INTO orbex_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado, quantidade) VALUES
  (2111, 1111, 1, 8),
  (2112, 1112, 1, 9),
  (2113, 1113, 1, 8),
  (2118, 1113, 2, 7),
  (2114, 1114, 1, 10),
  (2115, 1115, 1, 6),
  (2117, 1117, 1, 5)
ON CONFLICT DO NOTHING;

INSERT INTO orbex_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, data, sequencia, data_fechamento, id_destino_abate) VALUES
  (311, 111, current_date, 2, current_date, 2),
  (312, 112, current_date, 3, NULL, 1),
  (313, 113, current_date + 1, 5, NULL, 2),
  (314, 113, current_date + 1, 6, NULL, 2),
  (315, 114, current_date + 1, 7, NULL, 2),
  (316, 115, current_date + 1, 8, NULL, 2),
  (317, 114, current_date + 1, 9, NULL, 2)
ON CONFLICT DO NOTHING;

INSERT INTO orbex_pec.lote_abate_curral
  (id_lote_abate_curral, id_lote_abate, id_item_recebimento_gado, quantidade, quantidade_emergencia, rastreado) VALUES
  (411, 311, 2111, 8, 0, 1),
  (412, 312, 2112, 9, 0, 1),
  (413, 313, 2113, 8, 0, 1),
  (414, 314, 2118, 7, 0, 1),
  (415, 315, 2114, 10, 0, 1),
  (417, 317, 2117, 5, 0, 1),
  (416, 316, 2115, 6, 0, 1)
ON CONFLICT DO NOTHING;

INSERT INTO orbex_pec.gta
  (id_gta, codigo_empresa, id_recebimento_gado, id_lote_abate, numero_gta, serie, uf, modelo, data_emissao,
   data_validade, valor_gta, especie_animal, faixa2_m, faixa3_m, faixa2_f,
   desclassificado, motivo_desclassificacao, justificativa, data_desclassificacao, usuario_desclassificacao,
   fechado) VALUES
  (513, 1, 1113, NULL, 445513, 'MT', 'MT', '072006', current_date - 2, current_date + 10, 0, 'B', 8, 0, 7,
   0, NULL, NULL, NULL, NULL, 0),
  (514, 1, 1114, 315, 445514, 'MS', 'MS', '072006', current_date - 2, current_date + 10, 0, 'B', 6, 4, 0,
   0, NULL, NULL, NULL, NULL, 0),
  (515, 1, 1115, 316, 445515, 'GO', 'GO', '072006', current_date - 2, current_date + 10, 0, 'B', 6, 0, 0,
   1, 'BRI', 'Brinco ilegível', current_date - 1, 'GERENTE', 0),
  (517, 1, 1117, 317, 445517, 'MS', 'MS', '072006', current_date - 2, current_date + 10, 0, 'B', 5, 0, 0,
   0, NULL, NULL, NULL, NULL, 0)
ON CONFLICT DO NOTHING;
INSERT INTO orbex_pec.historico_anomalia_gta
  (id_historico_anomalia_gta, id_gta, resultado_classificacao, motivo_desclassificacao) VALUES
  (2, 515, 'EX', 'BRI')
ON CONFLICT DO NOTHING;

INSERT INTO orbex_pec.dia
  (id_dia, numero_dia, id_gta, sexo, data_nascimento, idade_meses, id_idade, id_raca, desclassificado,
   motivo_desclassificacao) VALUES
  (861, '0761140000000001', 514, 'M', current_date - 600, 19, 2, 1, 0, NULL),
  (862, '0761140000000002', 514, 'M', current_date - 630, 20, 2, 1, 0, NULL),
  (863, '0761140000000003', 514, 'M', current_date - 640, 21, 2, 2, 0, NULL),
  (864, '0761150000000001', 515, 'M', current_date - 700, 23, 2, 1, 0, NULL),
  (865, '0761150000000002', 515, 'M', current_date - 720, 23, 2, 3, 0, NULL),
  (866, '0761170000000001', 517, 'M', current_date - 610, 20, 2, 1, 0, NULL)
ON CONFLICT DO NOTHING;

INSERT INTO orbex_pec.registro_abate (id_registro_abate, id_lote_abate, id_dia, numero_brinco, sequencia_abate) VALUES
  (911, 315, 861, '0761140000000001', 3)
ON CONFLICT DO NOTHING;
INSERT INTO orbex_pec.registro_curral (id_registro_curral, id_dia, resultado_classificacao) VALUES
  (11, 861, 'OK')
ON CONFLICT DO NOTHING;
